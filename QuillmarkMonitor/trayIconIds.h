// Resource ids of the monitor's icons (group icons of the program's module,
// one 48x48 image with 32 bits per pixel each). Also read by the resource
// script, so plain defines only.
#pragma once

// From the creation of the main window until the service first starts or
// ends; also the About box's icon.
#define IDI_MONITOR_ICON 101
// While the signing service runs.
#define IDI_SERVICE_RUNNING 104
// After the signing service has ended.
#define IDI_SERVICE_STOPPED 105
