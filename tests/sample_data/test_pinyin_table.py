"""Converting the hanzi readings into data/pinyin.dat, on a tiny stand-in for the Go dictionary."""
import os
import unittest

import pinyin_table

FIXTURE = '''package pinyin

// PinyinDict is data map
var PinyinDict = map[int]string{
	0x4E09: "sān",
	0x5355: "dān,chán,shàn",
	0x5415: "lǚ",
	0x5973: "nǚ,nǜ,rǔ",
	0x5F20: "zhāng",
	0x9577: "zhǎng,cháng",
	0x5514: "ń,wú",
	0x66FE: "céng,zēng",
	0x5586: "zhé",
	0x73A5: "yuè",
	0x3042: "a",
	0x3007: "líng",
	0x20001: "qī",
}
'''


class TestPinyinTable(unittest.TestCase):
    def setUp(self):
        self.dictionary = pinyin_table.parse_dictionary(FIXTURE)

    def test_reads_every_entry_with_its_readings_in_order(self):
        self.assertEqual(len(self.dictionary), 13)
        self.assertEqual(self.dictionary[0x5355], ['dān', 'chán', 'shàn'])

    def test_drops_tone_marks_but_keeps_the_dots_of_u(self):
        for marked, plain in (('zhāng', 'zhang'), ('lǚ', 'lü'), ('nǜ', 'nü'), ('ń', 'n'),
                              ('Zhǎng', 'zhang'), ('lüè', 'lüe')):
            with self.subTest(marked=marked):
                self.assertEqual(pinyin_table.toneless(marked), plain)

    def test_groups_characters_under_their_first_reading(self):
        lines, missing = pinyin_table.table_lines(self.dictionary, '张三单曾女吕長唔')
        self.assertEqual(missing, [])
        self.assertEqual(lines, ['ceng 曾', 'dan 单', 'lü 吕', 'n 唔', 'nü 女', 'san 三',
                                 'zhang 张長'])

    def test_a_character_without_reading_stops_the_build(self):
        self.assertEqual(pinyin_table.table_lines(self.dictionary, '张丰')[1], ['丰'])
        with self.assertRaises(SystemExit):
            pinyin_table.table_bytes(self.dictionary, '张丰')

    def test_every_ideograph_of_the_dictionary_is_read_beyond_gb2312_too(self):
        chars = pinyin_table.table_chars(self.dictionary, '张')
        self.assertEqual(''.join(chars), '〇三单吕唔喆女张曾玥長\U00020001')  # no kana
        lines, missing = pinyin_table.table_lines(self.dictionary, chars)
        self.assertEqual(missing, [])
        self.assertIn('zhe 喆', lines)
        self.assertIn('yue 玥', lines)

    def test_a_required_character_the_dictionary_lacks_still_stops_the_build(self):
        chars = pinyin_table.table_chars(self.dictionary, '张丰')
        self.assertEqual(pinyin_table.table_lines(self.dictionary, chars)[1], ['丰'])

    def test_file_is_utf8_lines_ending_in_a_newline(self):
        data = pinyin_table.table_bytes(self.dictionary, '张三')
        self.assertEqual(data, 'san 三\nzhang 张\n'.encode('utf-8'))

    @unittest.skipUnless(os.environ.get('MOQIAN_BIN_DIR'), 'needs the generated data')
    def test_generated_table_reads_every_ideograph_once_gb2312_and_beyond(self):
        import sample_sources as src
        path = os.path.join(os.environ['MOQIAN_BIN_DIR'], pinyin_table.OUTPUT)
        with open(path, encoding='utf-8') as f:
            chars = ''.join(line.split(' ')[1].strip() for line in f)
        self.assertEqual(len(chars), len(set(chars)))
        self.assertLessEqual(set(src.gb2312_hanzi()), set(chars))
        self.assertLessEqual(set('喆玥珺堃昇彧祎垚晞赟翀暐璟'), set(chars))
        self.assertTrue(all(pinyin_table.is_ideograph(ord(c)) for c in chars))


if __name__ == '__main__':
    unittest.main()
