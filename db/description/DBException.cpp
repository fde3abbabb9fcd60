// Anchors the database layer's error type in the library.
#include "db/description/DBException.h"
