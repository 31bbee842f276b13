// SPDX-License-Identifier: GPL-3.0-or-later
// A race of ours on purpose, between a Qt thread and the main thread, as the
// shell's threads would have one: the ThreadSanitizer run must report it
// (the test is expected to fail there), or its suppressions hide too much.
#include <QCoreApplication>
#include <QThread>

namespace {
int unguarded = 0;
}

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QThread* writer = QThread::create([] { unguarded = 1; });
  writer->start();
  const int seen = unguarded;
  writer->wait();
  delete writer;
  return seen == 2 ? 1 : 0;
}
