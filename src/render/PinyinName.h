#pragma once

#include <QString>

namespace moqian {

class PinyinTable;

// The Chinese name spelt as an English name: the surname first, read as a surname (单 Shan,
// 尉迟 Yuchi), then the given name joined into one word, each word capitalised: 张三丰 ->
// "Zhang Sanfeng". Latin letters and digits stay as typed, as words of their own; a hanzi without
// a reading is left out. Empty when nothing can be spelt.
QString pinyinName(const QString& chineseName, const PinyinTable& table,
                   const QString& compoundSurnames);

} // namespace moqian
