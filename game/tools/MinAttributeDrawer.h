#pragma once

/// The editor's drawer for minimum-value fields; it has no behaviour in the game.
class MinAttributeDrawer {};
