/*
 * Supplies the out-of-line default constructor of a class without state.
 */
#include "foundation/Util.h"

Util::Util() = default;
