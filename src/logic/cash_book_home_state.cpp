#include "cash_book_home_state.h"
