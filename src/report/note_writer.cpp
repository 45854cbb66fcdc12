/*
 * Holds the note writer's single run-wide state, sets it up, opens and closes the two note files,
 * and supplies helpers that escape and cut text. Initialisation fills the state; opening, closing
 * and the default channels read their unit numbers from it. Settings must therefore be in place
 * before the files are opened and stay the same until they are closed. The helpers in namespace
 * note touch no state.
 */
#include "report/note_writer.h"
#include "core/run_context.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "core/format.h"
#include "core/text.h"
#include "report/html_escape.h"

namespace kvo {

namespace {

// Names of the maker's programs, by software code (code 5 is this one).
constexpr std::string_view kNomsLogiciels[] = {"ZENTAK", "VORKA", "PORTIK", "FONDAK", "TABLIK", "KVO", "PILEK"};

std::string chemin_normalise(std::string_view chemin) {
  return text::fixed(text::trim_right(chemin), LARGEUR_CHEMIN);
}

}  // namespace

// Built at the first call, so code run during static initialisation can use it too. Resets assign
// into the same object, so a reference to the record stays valid.
NoteWriterState& note_writer() {
  static NoteWriterState state;
  return state;
}

void reset_note_writer() { note_writer() = NoteWriterState{}; }

namespace {
const bool note_writer_registered = register_run_context("note writer", &reset_note_writer);
}  // namespace

void UTL_02_INITIALISER(const NoteWriterOptions& o) {
  NoteWriterState& s = note_writer();
  // Every field but the folders, the summary store and the command path
  // goes back to its reset value.
  NoteWriterState fresh;
  fresh.UTL_02_CHEMIN_FICHIER = s.UTL_02_CHEMIN_FICHIER;
  fresh.UTL_02_CHEMIN_EXE = s.UTL_02_CHEMIN_EXE;
  fresh.CHEMIN_COMMANDE = s.CHEMIN_COMMANDE;
  fresh.UTL_01_SOMMAIRE = std::move(s.UTL_01_SOMMAIRE);
  // These work texts are carried over as well, so the last anchor and toggle number outlast an
  // initialisation. The open HTML blocks and the end-of-note progress do not, so initialise before
  // a note is begun.
  fresh.ESPACE = s.ESPACE;
  fresh.ANCRE_AUTOMATIQUE = s.ANCRE_AUTOMATIQUE;
  fresh.NUMERO_BASCULE = s.NUMERO_BASCULE;
  s = std::move(fresh);

  if (o.unite_txt) s.UTL_02_UNITE_TXT = *o.unite_txt;
  if (o.unite_html) s.UTL_02_UNITE_HTML = *o.unite_html;
  s.UTL_02_SORTIE_TXT = o.sortie_txt.value_or(true);
  s.UTL_02_SORTIE_HTML = o.sortie_html.value_or(true);
  s.UTL_02_INDENTATION = o.indentation.value_or(3);
  if (o.code_logiciel) s.UTL_02_CODE_LOGICIEL = *o.code_logiciel;
  if (o.largeur_ligne) s.UTL_02_LARGEUR_LIGNE = *o.largeur_ligne;
  if (o.sommaire_statique) {
    s.UTL_02_SOMMAIRE_STATIQUE = *o.sommaire_statique;
    // Any of the three options turns the summary on and a later false does not turn it off: static
    // true with dynamic false leaves it active.
    if (*o.sommaire_statique) s.UTL_02_SOMMAIRE_ACTIF = true;
  }
  if (o.sommaire_dynamique) {
    s.UTL_02_SOMMAIRE_DYNAMIQUE = *o.sommaire_dynamique;
    if (*o.sommaire_dynamique) s.UTL_02_SOMMAIRE_ACTIF = true;
  }
  if (o.numerotation_titres) {
    s.UTL_02_NUMEROTATION_TITRES = *o.numerotation_titres;
    if (*o.numerotation_titres) s.UTL_02_SOMMAIRE_ACTIF = true;
  }
  // Must follow the three options, which decide the switch. With the summary off, the store keeps
  // what it held before.
  if (s.UTL_02_SOMMAIRE_ACTIF) UTL_01_INI_SOMMAIRE(s.UTL_01_SOMMAIRE);
  s.UTL_02_NIVEAU_MAX_SOMMAIRE = o.niveau_max_sommaire.value_or(5);
  if (o.langue) s.UTL_02_LANGUE = text::cut(*o.langue, 2);
  // The setters write to the same record as s, so they run after the assignment from fresh, which
  // would otherwise overwrite the folders.
  if (o.chemin_fichier) UTL_02_DEFINIR_CHEMIN_FICHIER(*o.chemin_fichier);
  if (o.chemin_exe) UTL_02_DEFINIR_CHEMIN_EXE(*o.chemin_exe);
}

void UTL_02_DEFINIR_CHEMIN_FICHIER(std::string_view chemin) { note_writer().UTL_02_CHEMIN_FICHIER = chemin_normalise(chemin); }

void UTL_02_DEFINIR_CHEMIN_EXE(std::string_view chemin) { note_writer().UTL_02_CHEMIN_EXE = chemin_normalise(chemin); }

void UTL_02_DEFINIR_CHEMIN_COMMANDE(std::string_view chemin) { note_writer().CHEMIN_COMMANDE = std::string(chemin); }

std::string NOM_LOGICIEL(std::int32_t code) {
  const std::int32_t k = (code < 0 || code > 6) ? 0 : code;
  return text::fixed(kNomsLogiciels[k], 10);
}

void UTL_02_OUVRIR_FICHIER(std::string_view fichier_txt, std::optional<std::string_view> fichier_html,
                           std::string_view status, std::int32_t& iostat) {
  const NoteWriterState& s = note_writer();
  const std::string statut = text::upper(text::trim_right(status));
  // The status is tested before the unit is opened, so a refused file is left untouched. When
  // exists meets a file system error it returns false, and the file counts as absent: refused
  // under OLD, tried under NEW.
  auto ouvrir = [&](std::int32_t unite, std::string_view nom) -> std::int32_t {
    const std::filesystem::path chemin{std::string(text::trim_right(nom))};
    std::error_code ec;
    const bool existe = std::filesystem::exists(chemin, ec);
    if ((text::same(statut, "OLD") && !existe) || (text::same(statut, "NEW") && existe)) return 1;
    return units().open_file(unite, chemin) ? 0 : 1;
  };
  if (s.UTL_02_SORTIE_TXT) iostat = ouvrir(s.UTL_02_UNITE_TXT, fichier_txt);
  if (s.UTL_02_SORTIE_HTML) {
    if (!fichier_html) {
      iostat = 1;
      return;
    }
    iostat = ouvrir(s.UTL_02_UNITE_HTML, *fichier_html);
  }
}

void UTL_02_FERMER_FICHIER() {
  const NoteWriterState& s = note_writer();
  if (s.UTL_02_SORTIE_TXT) units().close(s.UTL_02_UNITE_TXT);
  if (s.UTL_02_SORTIE_HTML) units().close(s.UTL_02_UNITE_HTML);
}

Channel& note_canal_txt(Channel* canal) { return canal ? *canal : units().unit(note_writer().UTL_02_UNITE_TXT); }

Channel& note_canal_html(Channel* canal) { return canal ? *canal : units().unit(note_writer().UTL_02_UNITE_HTML); }

namespace note {

// Character positions become byte offsets first, since an accented letter takes several bytes in
// UTF-8: in "été", position 1 and length 1 give offsets 2 and 3, hence "t".
std::string sous_texte(std::string_view s, std::size_t debut, std::size_t n) {
  const std::size_t a = text::byte_offset(s, debut);
  const std::size_t b = text::byte_offset(s, debut + n);
  return std::string(s.substr(a, b - a));
}

std::string attribut(std::string_view s) { return escape_html(s); }

std::string url(std::string_view s) {
  constexpr std::string_view garde = "-._~/#?:@!$&()*+,;=";
  const auto hexa = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // A percent sign followed by two hexadecimal digits is kept as an escape already made, so
    // "%20" does not become "%2520", while "50%" becomes "50%25".
    const bool echappement = b == '%' && i + 2 < s.size() && hexa(s[i + 1]) && hexa(s[i + 2]);
    if (std::isalnum(b) != 0 || garde.find(static_cast<char>(b)) != std::string_view::npos || echappement) {
      out += static_cast<char>(b);
    } else {
      constexpr char chiffres[] = "0123456789ABCDEF";
      out += '%';
      out += chiffres[b >> 4];
      out += chiffres[b & 0x0F];
    }
  }
  // HTML escaping comes last: an "&" kept for the URL must still be written as a reference inside
  // an attribute.
  return escape_html(out);
}

std::string marques_verdict(std::string_view html) {
  std::string out;
  append_verdict_marks(html, out);
  return out;
}

// Adds to out without clearing it; html must not be a view of out, whose buffer may move as it
// grows.
void append_verdict_marks(std::string_view html, std::string& out) {
  static constexpr std::string_view justifiee = "&#9989;";
  static constexpr std::string_view non_justifiee = "&#10060;";
  // Every mark is a reference: a text without "&" has none.
  if (html.find('&') == std::string_view::npos) {
    out.append(html);
    return;
  }
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t a = html.find(justifiee, i);
    const std::size_t b = html.find(non_justifiee, i);
    // npos is the largest size_t, so the minimum is the nearer mark, or the only one found, and
    // equals npos only when neither is left.
    const std::size_t p = std::min(a, b);
    if (p == std::string_view::npos) break;
    const bool oui = p == a;
    out.append(html.substr(i, p - i));
    out += oui ? "<span class=\"marque_justifiee\">&#9989;</span>"
               : "<span class=\"marque_non_justifiee\">&#10060;</span>";
    i = p + (oui ? justifiee.size() : non_justifiee.size());
  }
  out.append(html.substr(i));
}

std::string ascii(std::string_view s) {
  if (text::is_ascii(s)) return std::string(s);
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // The lead byte gives the count of bytes to follow and the code's top bits: for é, bytes C3
    // A9, 3 shifted by six bits plus hexadecimal 29 gives E9, or 233. A stray continuation byte
    // becomes U+FFFD.
    std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    std::uint32_t c = extra == 3 ? (b & 0x07u) : extra == 2 ? (b & 0x0Fu) : extra == 1 ? (b & 0x1Fu) : 0xFFFDu;
    ++i;
    for (; extra > 0 && i < s.size(); --extra, ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
    out += "&#" + fmt::edit_i(c, 0) + ";";
  }
  return out;
}

std::string couper_sans_entite(std::string_view s, std::size_t n) {
  if (s.size() <= n) return std::string(s);
  std::string out(s.substr(0, n));
  const std::size_t amp = out.rfind('&');
  // A last "&" with no ";" after it is a reference split by the cut. Blanking it keeps the length
  // at n: "ab&amp;c" cut to 4 gives "ab&a", then "ab" and two blanks.
  if (amp != std::string::npos && out.find(';', amp) == std::string::npos) {
    // The reference starting here would be cut: it goes whole, blanks take
    // its place.
    for (std::size_t k = amp; k < n; ++k) out[k] = ' ';
  }
  return out;
}

std::vector<std::string> couper_en_lignes(std::string_view texte, std::size_t largeur) {
  const std::string_view t = text::trim_right(texte);
  // Byte offset of every character, and of the end.
  std::vector<std::size_t> debut;
  for (std::size_t i = 0; i < t.size(); ++i)
    if ((static_cast<unsigned char>(t[i]) & 0xC0u) != 0x80u) debut.push_back(i);
  const std::size_t L = debut.size();
  debut.push_back(t.size());
  auto morceau = [&](std::size_t a, std::size_t b) {
    return std::string(text::trim_right(t.substr(debut[a], debut[b] - debut[a])));
  };
  const std::size_t W = largeur < 1 ? 1 : largeur;  // a window always moves on
  std::vector<std::string> lignes;
  std::size_t pos = 0;
  // A step is at most W and more than W characters remain, so pos never passes L and the unsigned
  // difference cannot wrap. In "un deux trois" with W 8, the blank at 7 ends "un deux" and "trois"
  // is the last line.
  while (L - pos > W) {
    std::size_t blanc = pos + W;
    for (std::size_t k = pos + W; k > pos; --k) {
      if (t[debut[k - 1]] == ' ') {
        blanc = k - 1;
        break;
      }
    }
    if (blanc == pos + W) {
      // No blank in the window: the word is cut at the window's end.
      lignes.push_back(morceau(pos, pos + W));
      pos += W;
    } else {
      lignes.push_back(morceau(pos, blanc));
      pos = blanc + 1;
    }
  }
  lignes.push_back(morceau(pos, L));
  return lignes;
}

std::vector<std::string> paragraphes_entiers(std::string_view texte, std::size_t n) {
  const std::string_view t = text::trim_right(texte);
  // Each character grows at most ten times when escaped: a text of a tenth
  // of the work text holds.
  if (t.size() * 10 <= n || escape_html(t).size() <= n) return {std::string(t)};
  std::vector<std::string> paragraphes;
  std::size_t debut = 0;
  while (debut < t.size()) {
    // The characters that hold in n once escaped, and the last blank among
    // them.
    std::size_t fin = debut, blanc = std::string_view::npos, longueur = 0;
    // Takes whole characters while the escaped length stays within n. For "ab < cd" with n 8 and
    // "<" counting four, the blank at 4 brings the length to 8 and "c" would exceed it, so the cut
    // falls at 4: "ab <", then "cd".
    while (fin < t.size()) {
      std::size_t suivant = fin + 1;
      while (suivant < t.size() && text::is_continuation(t[suivant])) ++suivant;
      const std::string_view c = t.substr(fin, suivant - fin);
      // A blank counts one; a control character, which becomes one, too.
      std::size_t l = c == " " ? 1 : escape_html(c).size();
      if (l == 0 && c.size() == 1) l = 1;
      if (longueur + l > n) break;
      if (c == " ") blanc = fin;
      longueur += l;
      fin = suivant;
    }
    if (fin >= t.size()) {
      paragraphes.emplace_back(t.substr(debut));
      break;
    }
    // A word alone longer than n is cut where it fills n; one character
    // at least goes, so that the cut moves on.
    std::size_t coupe = blanc != std::string_view::npos && blanc > debut ? blanc : fin;
    // Happens when the first character's escaped form alone exceeds n; that piece then exceeds n
    // too.
    if (coupe == debut) {
      coupe = debut + 1;
      while (coupe < t.size() && text::is_continuation(t[coupe])) ++coupe;
    }
    const std::string_view morceau = text::trim_right(t.substr(debut, coupe - debut));
    if (!morceau.empty()) paragraphes.emplace_back(morceau);
    debut = coupe;
    while (debut < t.size() && t[debut] == ' ') ++debut;
  }
  return paragraphes;
}

}  // namespace note

}  // namespace kvo
