/*
 * Keeps the latest progress value that arrives through Send while the window is subscribed.
 */
#include "ui/LoadingWindow.h"

#include "framework/Send.h"

namespace pinloop {

void LoadingWindow::InitMsg() { Send::RegisterMsg<&LoadingWindow::OnLoadingProgress>(SendType::LoadingProgress, this); }

void LoadingWindow::ClearMsg() {
  Send::UnregisterMsg<&LoadingWindow::OnLoadingProgress>(SendType::LoadingProgress, this);
}

void LoadingWindow::OnLoadingProgress(const std::vector<std::any>& args) {
  if (args.empty()) return;
  // The pointer form of any_cast yields null on another type instead of throwing, so an int or
  // double leaves the progress as it was.
  if (const float* value = std::any_cast<float>(&args.front())) mProgress = *value;
}

}  // namespace pinloop
