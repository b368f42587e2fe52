#include "privacy.h"
