#pragma once

#include <QApplication>
#include <vector>

namespace moqian::bench {

// The application, timing each event its own thread handles at the top level (an event sent
// while another is handled counts as part of that one) while a recording runs. The thread's
// processor time is kept beside the wall time: on a shared machine the thread may wait for a
// processor in the middle of an event, which is not the program's doing.
class TimedApplication final : public QApplication {
  public:
    struct Span {
        double wallMs = 0;
        double cpuMs = 0;
        int type = 0;
    };

    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;

    void startRecording();
    std::vector<Span> stopRecording();

  private:
    int m_depth = 0;
    bool m_recording = false;
    std::vector<Span> m_spans;
};

} // namespace moqian::bench
