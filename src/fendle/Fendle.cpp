#include "fendle/Fendle.h"
