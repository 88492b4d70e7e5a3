#include "depthgraphs/DepthGraphItemKinds.h"
#include "nets/NetItemKinds.h"

// These tests place and load diagrams as the program does after its start-up.
static const bool g_itemKindsRegistered = (RegisterNetItems(), RegisterDepthGraphItems(), true);
