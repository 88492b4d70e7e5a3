#include "depthgraphs/DepthGraphItemKinds.h"

// These tests place and load graphs as the program does after its start-up.
static const bool g_itemKindsRegistered = (RegisterDepthGraphItems(), true);
