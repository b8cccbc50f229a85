#pragma once
// What "the online services" are to the consent step: the promotion downloads. Started
// once per run, whoever asks first.
namespace ft {

void StartOnlineServices();
/// How many times they were actually started this run (0 or 1; tests).
int OnlineServicesStarts();
void ResetOnlineServicesForTests();

}  // namespace ft
