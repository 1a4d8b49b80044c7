#pragma once

#include <QByteArray>

namespace moqian {

// Qt's font database is one per process, whatever library changes it: these change it and keep
// count, so that every thread can forget the faces it found before a change.

// Adds a face from its bytes; gives Qt's id, -1 when Qt refuses it.
int addFontToDatabase(const QByteArray& bytes);
void removeFontFromDatabase(int id);

// Drops this thread's cached faces when the database changed since it last looked.
void forgetStaleFaces();

bool onAppThread();

// The font files this thread holds leases on: one at a time, or it could wait for itself.
int& leasesHeldOnThisThread();

} // namespace moqian
