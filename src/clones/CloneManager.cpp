#include "clones/CloneManager.h"

// Everything of the clone manager so far lives in its header; this file keeps the class
// in its own pair for the work that follows.
