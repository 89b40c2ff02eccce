#pragma once
// Template bodies of GDEDataExtensions.

template <GameDataRecordType T>
std::optional<std::vector<std::string>> GDEDataExtensions::GetKeysList()
{
    return GetKeysList(SchemaNameOf(T::ClassName));
}

template <class T>
std::vector<std::string> GDEDataExtensions::GetKeysList(const std::vector<std::shared_ptr<T>>& records)
{
    std::vector<std::string> keys;
    keys.reserve(records.size());
    for (const auto& record : records) keys.push_back(record ? record->Key() : std::string());
    return keys;
}

template <GameDataRecordType T>
std::vector<std::shared_ptr<T>> GDEDataExtensions::GetDataList()
{
    return GetDataList<T>(SchemaNameOf(T::ClassName));
}

template <GameDataRecordType T>
std::vector<std::shared_ptr<T>> GDEDataExtensions::GetDataList(std::string_view schema)
{
    std::optional<std::vector<std::string>> keys = GetKeysList(schema);
    if (!keys) return {};
    return GetDataList<T>(*keys);
}

template <GameDataRecordType T>
std::vector<std::shared_ptr<T>> GDEDataExtensions::GetDataList(const std::vector<std::string>& keys)
{
    std::vector<std::shared_ptr<T>> records;
    records.reserve(keys.size());
    for (const std::string& key : keys) {
        std::shared_ptr<T> record;
        if (TryGetCustom<T>(key, record)) records.push_back(std::move(record));
    }
    return records;
}

template <GameDataRecordType T>
bool GDEDataExtensions::TryGetCustom(const std::string& key, std::shared_ptr<T>& record)
{
    record = std::make_shared<T>();
    if (const engine::Json* values = FileValues(key)) {
        record->LoadFromDict(key, values);
        return true;
    }
    record->LoadFromSavedData(key);
    record->SetNullDataState();
    LogMissingRecord(T::ClassName, key);
    return false;
}

template <GameDataRecordType T>
std::shared_ptr<T> GDEDataExtensions::TryGetCustom(const std::string& key)
{
    std::shared_ptr<T> record;
    return TryGetCustom<T>(key, record) ? record : nullptr;
}

template <class T>
std::shared_ptr<T> GDEDataExtensions::TryGetCustom(const std::vector<std::shared_ptr<T>>& list, std::string_view key)
{
    int index = GetElementIndex(list, key);
    return index < 0 ? nullptr : list[size_t(index)];
}

template <class T>
bool GDEDataExtensions::TryGetCustom(const std::vector<std::shared_ptr<T>>& list, std::string_view key,
                                     std::shared_ptr<T>& record)
{
    record = TryGetCustom(list, key);
    return record != nullptr;
}

template <class T>
int GDEDataExtensions::GetElementIndex(const std::vector<std::shared_ptr<T>>& list, std::string_view key)
{
    if (key.empty()) {
        LogEmptyKey();
        return -1;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (IsNullOrEmpty(list[i])) {
            LogBlankEntry(i);
            continue;
        }
        if (list[i]->Key() == key) return int(i);
    }
    return -1;
}

template <class T>
int GDEDataExtensions::GetElementIndex(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& record)
{
    return GetElementIndex(list, record ? std::string_view(record->Key()) : std::string_view());
}
