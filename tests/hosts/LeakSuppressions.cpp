#include "hosts/common/LeakSuppressions.h"
