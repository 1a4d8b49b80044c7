#pragma once

#include <QString>

namespace moqian {

// The folder the save dialog opens in: where the last successful save went, kept across runs;
// the user's pictures folder the first time (or when the remembered folder has gone).
class SaveFolder {
  public:
    QString startFolder() const;
    void rememberSavedFile(const QString& path);
};

} // namespace moqian
