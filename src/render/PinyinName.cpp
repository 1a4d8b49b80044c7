#include "render/PinyinName.h"

#include "app/PinyinTable.h"
#include "render/NameSplit.h"

#include <QHash>
#include <QStringList>

namespace moqian {

namespace {

// How surnames of characters with several readings read (单 Shan where a given name has Dan),
// and every compound surname, so that one is known even without data/fuxing.dat.
const QHash<QString, QString>& surnameReadings() {
    static const QHash<QString, QString> readings = [] {
        QHash<QString, QString> r;
        // clang-format off
        const char* const pairs[][2] = {
            // Single surnames.
            {"单", "shan"}, {"曾", "zeng"}, {"解", "xie"}, {"仇", "qiu"}, {"区", "ou"}, {"朴", "piao"},
            {"查", "zha"}, {"盖", "ge"}, {"翟", "zhai"}, {"乐", "yue"}, {"缪", "miao"}, {"秘", "bi"},
            {"折", "she"}, {"员", "yun"}, {"覃", "qin"}, {"谌", "chen"}, {"沈", "shen"}, {"召", "shao"},
            {"种", "chong"}, {"那", "na"}, {"任", "ren"}, {"华", "hua"}, {"纪", "ji"}, {"繁", "po"},
            {"长", "chang"}, {"都", "du"}, {"曲", "qu"}, {"薄", "bo"}, {"句", "gou"}, {"宿", "su"},
            {"柏", "bai"}, {"贲", "ben"}, {"车", "che"}, {"殷", "yin"}, {"洗", "xian"}, {"祭", "zhai"},
            {"尉", "wei"}, {"万", "wan"}, {"藏", "zang"}, {"和", "he"}, {"重", "chong"}, {"隗", "wei"},
            {"应", "ying"}, {"燕", "yan"}, {"尧", "yao"},
            // Compound surnames.
            {"欧阳", "ouyang"}, {"司马", "sima"}, {"上官", "shangguan"}, {"诸葛", "zhuge"},
            {"东方", "dongfang"}, {"皇甫", "huangfu"}, {"尉迟", "yuchi"}, {"公孙", "gongsun"},
            {"慕容", "murong"}, {"长孙", "zhangsun"}, {"宇文", "yuwen"}, {"司徒", "situ"},
            {"夏侯", "xiahou"}, {"轩辕", "xuanyuan"}, {"令狐", "linghu"}, {"钟离", "zhongli"},
            {"端木", "duanmu"}, {"西门", "ximen"}, {"南宫", "nangong"}, {"独孤", "dugu"},
            {"呼延", "huyan"}, {"百里", "baili"}, {"东郭", "dongguo"}, {"南门", "nanmen"},
            {"羊舌", "yangshe"}, {"微生", "weisheng"}, {"公冶", "gongye"}, {"太史", "taishi"},
            {"申屠", "shentu"}, {"澹台", "tantai"}, {"闻人", "wenren"}, {"万俟", "moqi"},
            {"赫连", "helian"}, {"濮阳", "puyang"}, {"淳于", "chunyu"}, {"单于", "chanyu"},
            {"太叔", "taishu"}, {"仲孙", "zhongsun"}, {"公羊", "gongyang"}, {"司空", "sikong"},
            {"鲜于", "xianyu"}, {"闾丘", "lüqiu"}, {"第五", "diwu"}, {"梁丘", "liangqiu"},
            {"左丘", "zuoqiu"}, {"拓跋", "tuoba"}, {"公良", "gongliang"}, {"乐正", "yuezheng"},
            {"漆雕", "qidiao"}, {"宰父", "zaifu"}, {"谷梁", "guliang"}, {"段干", "duangan"},
            {"东门", "dongmen"}, {"巫马", "wuma"}, {"公西", "gongxi"}, {"壤驷", "rangsi"},
            {"子车", "ziju"}, {"颛孙", "zhuansun"}, {"司寇", "sikou"}, {"亓官", "qiguan"},
            {"夹谷", "jiagu"}
        };
        // clang-format on
        for (const auto& [name, reading] : pairs)
            r.insert(QString::fromUtf8(name), QString::fromUtf8(reading));
        return r;
    }();
    return readings;
}

// The first `n` characters as text.
QString leading(const QList<uint>& chars, qsizetype n) {
    QString text;
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = chars.at(i);
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

bool isHanzi(char32_t c) {
    return QChar::script(c) == QChar::Script_Han;
}

QString capitalised(const QString& word) {
    return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1);
}

// Syllables joined into one word, with the apostrophe pinyin puts before a, o or e (Xi'an).
void appendSyllable(QString& word, const QString& syllable) {
    if (syllable.isEmpty())
        return;
    if (!word.isEmpty() && QStringLiteral("aoe").contains(syllable.front()))
        word += u'\'';
    word += syllable;
}

// The surname's reading and its length in code points; nothing when the name starts otherwise.
std::pair<QString, int> surname(const QList<uint>& chars, const PinyinTable& table,
                                const QString& compoundSurnames) {
    if (chars.isEmpty() || !isHanzi(chars.first()))
        return {};
    if (chars.size() >= 2 && isHanzi(chars.at(1))) {
        const QString two = leading(chars, 2);
        if (const auto known = surnameReadings().find(two); known != surnameReadings().end())
            return {*known, 2};
        if (startsWithCompoundSurname(two, compoundSurnames)) {
            QString reading;
            appendSyllable(reading, table.reading(chars.at(0)));
            appendSyllable(reading, table.reading(chars.at(1)));
            return {reading, 2};
        }
    }
    const QString one = leading(chars, 1);
    return {surnameReadings().value(one, table.reading(chars.first())), 1};
}

} // namespace

QString pinyinName(const QString& chineseName, const PinyinTable& table,
                   const QString& compoundSurnames) {
    const QList<uint> chars = chineseName.trimmed().toUcs4();
    if (chars.isEmpty())
        return {};
    QStringList words;
    const auto [surnameReading, surnameLength] = surname(chars, table, compoundSurnames);
    if (!surnameReading.isEmpty())
        words << capitalised(surnameReading);
    QString word;
    bool spelt = false; // whether `word` holds pinyin rather than letters as typed
    auto finish = [&] {
        if (!word.isEmpty())
            words << (spelt ? capitalised(word) : word);
        word.clear();
    };
    for (qsizetype i = surnameLength; i < chars.size(); ++i) {
        const char32_t c = chars.at(i);
        if (isHanzi(c)) {
            // A character the table cannot read (no CJK ideograph) is left out rather than drawn
            // in a Latin style's font, which has no glyph for it; the 英文 box's placeholder
            // shows what is missing, and the user can type the name.
            const QString syllable = table.reading(c);
            if (syllable.isEmpty())
                continue;
            if (!spelt)
                finish();
            spelt = true;
            appendSyllable(word, syllable);
        } else if (QChar::isLetterOrNumber(c) || c == U'\'' || c == U'-') {
            if (spelt)
                finish();
            spelt = false;
            word += QString::fromUcs4(&c, 1);
        } else {
            finish();
        }
    }
    finish();
    return words.join(u' ');
}

} // namespace moqian
