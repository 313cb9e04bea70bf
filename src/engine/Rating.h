#pragma once
// The platform's rating plugin: asks the store to show its review prompt.
// The hosts here have no store: each request is logged and recorded so
// tests can see it.

namespace engine::Rating {

void RequestReview();
// Requests made since the process started.
int RequestCount();

}  // namespace engine::Rating
