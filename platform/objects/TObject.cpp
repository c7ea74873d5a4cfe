// SPDX-License-Identifier: MIT
#include "objects/TObject.h"

const TClassInfo& TObject::StaticClassInfo()
{
    // No parent, so every look-up through the chain ends here.
    static const TClassInfo info{"TObject"};
    return info;
}
