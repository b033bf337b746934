/* The runtime's Windows resources; read by the resource compiler as well. */
#pragma once

#define IDI_TAVRIN 1
#define IDR_OWN_SIZE 130
#define IDD_CONFIG 100
/* The dialog's controls keep the numbers of the Linux dialog's model. */
#define IDC_CONFIG_STRETCHED 1001
#define IDC_CONFIG_PICTURE 1003
#define IDC_CONFIG_MOUSE 1004
#define IDC_CONFIG_CENTRED 1005
#define IDC_CONFIG_FITTED 1006
#define IDC_CONFIG_PRIMARY_ONLY 1007
