#include "game/services/InAppReviewController.h"

void InAppReviewController::ReviewRequest() { ++requests_; }
