#pragma once

// Every widget of the engine layer, for code that uses several.
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/EventTrigger.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/Text.h"
