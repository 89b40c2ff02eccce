/*
 * Defines the key constructor and the virtual destructor that records share.
 */
#include "game/core/GameDataRecord.h"

GameDataRecord::GameDataRecord(std::string key) : key_(std::move(key)) {}

GameDataRecord::~GameDataRecord() = default;
