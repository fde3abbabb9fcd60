// The settings of an encrypted column as the readers see them: which
// algorithm, and the key (or the name of the server-side key) it uses. The
// project keeps them per connection, in the same value.
#pragma once

#include "project/builder/EncryptionParams.h"
