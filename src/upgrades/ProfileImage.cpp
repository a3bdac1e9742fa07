#include "upgrades/ProfileImage.h"
