#include "entry_list.h"
