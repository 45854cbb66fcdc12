// The paragraphs of the HTML note against the text note: each HTML
// paragraph, unescaped, a whole paragraph of the text note. The check itself
// and its cases; the data-file cases apply it to the notes of every run
// (datafiles_test.cpp).
#include "datafiles/note_paragraphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace kvo::testing {

namespace {

void ajouter_utf8(std::uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The text as the comparison reads it: without blanks (the text note wraps
// its lines where the HTML note does not), control characters (the HTML
// note writes them as blanks), no-break spaces, and the typographic quotes
// and acute accent that the HTML note drops.
std::string sans_blancs(std::string_view t) {
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b <= 0x20 || b == 0x7F) continue;
    const std::string_view reste = t.substr(i);
    bool saute = false;
    for (const std::string_view omis : {"\u00a0", "\u2018", "\u2019", "\u00b4"})
      if (reste.starts_with(omis)) {
        i += omis.size() - 1;
        saute = true;
        break;
      }
    if (!saute) out += t[i];
  }
  return out;
}

// The paragraph's text: markup taken out, references read back, the check
// mark and the cross mark as the marks the text note writes for them.
std::string texte_paragraphe(std::string_view html) {
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      const std::size_t fin = html.find('>', i);
      if (fin == std::string_view::npos) break;
      i = fin;
      continue;
    }
    if (html[i] != '&') {
      out += html[i];
      continue;
    }
    const std::size_t fin = html.find(';', i);
    if (fin == std::string_view::npos) {
      out += html[i];
      continue;
    }
    const std::string nom(html.substr(i + 1, fin - i - 1));
    std::uint32_t c = 0;
    if (nom.size() > 1 && nom[0] == '#') {
      c = nom[1] == 'x' || nom[1] == 'X' ? static_cast<std::uint32_t>(std::strtoul(nom.c_str() + 2, nullptr, 16))
                                         : static_cast<std::uint32_t>(std::strtoul(nom.c_str() + 1, nullptr, 10));
    } else {
      static const std::unordered_map<std::string, std::uint32_t> noms{
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
      const auto n = noms.find(nom);
      if (n == noms.end()) {
        out += html[i];
        continue;
      }
      c = n->second;
    }
    if (c == 9989) c = 0xA5;
    if (c == 10060) c = 0xBF;
    ajouter_utf8(c, out);
    i = fin;
  }
  return out;
}

// The window a paragraph of the text note is wrapped in: the line width of
// 300 less the indentation of its first line.
constexpr std::size_t LARGEUR_PARAGRAPHE = 298;

std::size_t caracteres(std::string_view t) {
  std::size_t n = 0;
  for (const char c : t) n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
  return n;
}

}  // namespace

std::vector<std::string> fautes_paragraphes_notes(std::string_view html, std::string_view txt) {
  // The text note's lines, without blanks, indexed by their first four
  // bytes (the shorter ones apart).
  std::vector<std::string> lignes;
  std::vector<std::string_view> brutes;
  for (std::size_t debut = 0; debut <= txt.size();) {
    const std::size_t fin = std::min(txt.find('\n', debut), txt.size());
    brutes.push_back(txt.substr(debut, fin - debut));
    lignes.push_back(sans_blancs(brutes.back()));
    debut = fin + 1;
  }
  // Whether line k of the text note goes on at line k + 1, as the text note
  // wraps a paragraph: the next line starts at a word that would not have
  // held on line k within the window of 298 characters (line k of a
  // paragraph's first line, after its indentation of two blanks).
  const auto continue_apres = [&brutes](std::size_t k, bool premiere) {
    if (k + 1 >= brutes.size() || brutes[k + 1].empty() || brutes[k + 1][0] == ' ') return false;
    std::string_view l = brutes[k];
    // The first line of a wrapped paragraph stands two blanks in; one
    // written from the margin held whole on its line.
    if (premiere && !l.starts_with("  ")) return false;
    if (premiere) l.remove_prefix(2);
    const std::string_view suivante = brutes[k + 1];
    const std::string_view mot = suivante.substr(0, std::min(suivante.find(' '), suivante.size()));
    return caracteres(l) + 1 + caracteres(mot) > LARGEUR_PARAGRAPHE;
  };
  std::unordered_map<std::string, std::vector<std::size_t>> index;
  std::vector<std::size_t> courtes;
  for (std::size_t k = 0; k < lignes.size(); ++k) {
    if (lignes[k].empty()) continue;
    if (lignes[k].size() < 4)
      courtes.push_back(k);
    else
      index[lignes[k].substr(0, 4)].push_back(k);
  }
  // Whether the paragraph is the text of lines k, k + 1, ... of the text
  // note, whole.
  const auto lignes_entieres = [&lignes, &continue_apres](const std::string& p, std::size_t k) {
    std::size_t lu = 0;
    const std::size_t premiere = k;
    for (; k < lignes.size() && lu < p.size(); ++k) {
      if (lignes[k].empty() || p.compare(lu, lignes[k].size(), lignes[k]) != 0) return false;
      lu += lignes[k].size();
    }
    return lu == p.size() && !continue_apres(k - 1, k - 1 == premiere);
  };

  std::vector<std::string> fautes;
  for (std::size_t debut = 0; debut < html.size();) {
    const std::size_t fin = std::min(html.find('\n', debut), html.size());
    const std::string_view ligne = html.substr(debut, fin - debut);
    debut = fin + 1;
    if (!(ligne.starts_with("<p>") || ligne.starts_with("<p ")) || !ligne.ends_with("</p>")) continue;
    const std::string p = sans_blancs(texte_paragraphe(ligne));
    if (p.empty()) continue;
    bool trouve = false;
    if (p.size() >= 4)
      if (const auto i = index.find(p.substr(0, 4)); i != index.end())
        for (const std::size_t k : i->second)
          if ((trouve = lignes_entieres(p, k))) break;
    for (std::size_t j = 0; j < courtes.size() && !trouve; ++j) trouve = lignes_entieres(p, courtes[j]);
    if (!trouve)
      fautes.push_back("HTML paragraph not a whole paragraph of the text note: " +
                       std::string(ligne.substr(0, 160)));
  }
  return fautes;
}

namespace {

TEST(NoteParagraphs, EachHtmlParagraphIsAWholeParagraphOfTheTextNote) {
  // A paragraph of 316 characters that the text note wraps at its last
  // blank within 298 characters, over two lines.
  const std::string regle_txt =
      "  Dessin : les numéros des points où une paroi s'arrête ou tourne, ou que trois parois ou plus se "
      "partagent, et ceux des extrémités des parois que la note nomme pour la contrainte tangente maximale, "
      "sont tous écrits, à l'écart avec un trait de rappel vers leur point là où aucune place libre n'est\n"
      "trouvée près de lui.\n";
  const std::string regle_html =
      "<p>Dessin : les num&#233;ros des points o&#249; une paroi s&#39;arr&#234;te ou tourne, ou que trois parois "
      "ou plus se partagent, et ceux des extr&#233;mit&#233;s des parois que la note nomme pour la contrainte "
      "tangente maximale, sont tous &#233;crits, &#224; l&#39;&#233;cart avec un trait de rappel vers leur point "
      "l&#224; o&#249; aucune place libre n&#39;est trouv&#233;e pr&#232;s de lui.</p>\n";
  struct Cas {
    const char* quoi;
    std::string html, txt;
    std::size_t fautes;
  };
  const Cas cas[] = {
      {"one line in both", "<p>B&#233;ton arm&#233; : a &#60; b &#38; c</p>\n", "x\nBéton armé : a < b & c\ny\n", 0},
      {"wrapped over two lines of the text note", regle_html, "avant\n" + regle_txt + "apres\n", 0},
      // The HTML paragraph stopped at "n'est", the text note going on.
      {"cut in the HTML note",
       regle_html.substr(0, regle_html.find(" trouv&#233;e")) + "</p>\n", regle_txt, 1},
      {"a word the text note does not hold", "<p>Fin du calcul</p>\n", "Fin de calcul\n", 1},
      // Part of a line only: a paragraph of the text note is whole lines.
      {"the start of a line", "<p>Contrainte tangente</p>\n", "Contrainte tangente maximale : 50.0\n", 1},
      {"the end of a line", "<p>maximale : 50.0</p>\n", "Contrainte tangente maximale : 50.0\n", 1},
      // A line of 297 characters and one starting with a word of 3 that
      // would not have held after it: one paragraph wrapped; with a word
      // of 1, two paragraphs.
      {"the first line of a wrapped paragraph", "<p>" + std::string(295, 'a') + "</p>\n",
       "  " + std::string(295, 'a') + "\nbbb c\n", 1},
      {"a line and the next paragraph", "<p>" + std::string(295, 'a') + "</p>\n",
       "  " + std::string(295, 'a') + "\nb cc\n", 0},
      // A paragraph of 289 characters held on one line from the margin, the
      // next paragraph's first word too long to have held after it.
      {"a line held whole and a long next word", "<p>" + std::string(289, 'a') + "</p>\n",
       std::string(289, 'a') + "\nATTENTION b\n", 0},
      // The marks and the spans around them.
      {"the verdict marks",
       "<p>L&#233;gende : <span class=\"marque_justifiee\">&#9989;</span> justifi&#233;, <span "
       "class=\"marque_non_justifiee\">&#10060;</span> non justifi&#233;</p>\n",
       "Légende : ¥ justifié, ¿ non justifié\n", 0},
      // The HTML note drops the typographic apostrophe.
      {"a typographic apostrophe", "<p>l&#39;effort et lappui</p>\n", "l'effort et l\u2019appui\n", 0},
      {"an anchor and a link", "<p id='a1'>Voir</p>\n<p><a href='#12'>la note</a></p>\n", "Voir\nla note\n", 0},
      {"an empty paragraph", "<p></p>\n<p>     </p>\n", "", 0},
      // Not paragraphs: a title and a remark.
      {"other elements", "<h2>Titre absent</h2>\n<span class=\"surlign\">Absente</span>\n", "", 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(fautes_paragraphes_notes(c.html, c.txt).size(), c.fautes) << c.quoi;
  const std::vector<std::string> f = fautes_paragraphes_notes("<p>Fin du calcul</p>\n", "Fin de calcul\n");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0], "HTML paragraph not a whole paragraph of the text note: <p>Fin du calcul</p>");
}

}  // namespace
}  // namespace kvo::testing
