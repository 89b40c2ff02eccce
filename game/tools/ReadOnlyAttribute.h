#pragma once

/// Marks a field that the editor shows but does not let the user change.
struct ReadOnlyAttribute {};
