// Dialog and control ids of the discontinuity data subsystem.
#pragma once

// Read-options dialog
#define IDD_READ_OPTION 201
#define IDC_RADIO_RECORDED_DEPTH 1198
#define IDC_RADIO_CORRECTED_DEPTH 1199
#define IDC_RADIO_DISPLAY_NAME 1200
#define IDC_RADIO_SHORT_NAME 1201
#define IDC_GROUP_DEPTH 1202
