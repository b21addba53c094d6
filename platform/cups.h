#pragma once
// The one way into libcups' declarations: the printer includes this header, not CUPS's own, and
// nothing above platform/ includes it (tests/unit/layers_test.sh). The library itself is loaded
// at run time (platform/printer/cups_library.h).
#include <cups/cups.h>
