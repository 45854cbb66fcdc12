/*
 * Writes bullet lists, single items and folding blocks to a text note and an HTML note. The
 * general form of a call resolves both channels, then passes on to the text and HTML forms as the
 * switches in the shared writer state allow. The text side keeps its list level in that state as a
 * mark and an indentation that move together; the HTML side keeps a stack of the blocks still open
 * on the note's own channel. Openings and closings must therefore pair up, innermost first. After
 * a stop, close_open_note_blocks unwinds both sides.
 */
#include "report/note_bullets.h"

#include <string>

#include "core/format.h"
#include "core/stop.h"
#include "core/text.h"
#include "report/html_escape.h"
#include "report/note_internal.h"
#include "report/note_writer.h"

namespace kvo {

namespace {

// The limit counts characters after escaping, not those of the caller's text. An "é" takes six
// ("&#233;"), so a text of 100 of them keeps 83 references, 498 characters, because the next one
// would not fit.
constexpr std::size_t kTexteHtmlPuce = 500;

constexpr std::string_view kErreurTiret = "ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret";
constexpr std::string_view kErreurRang5 =
    "ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret : rang de puce desire = 5 : NON GERE !";
constexpr std::string_view kErreurRangMoins1 =
    "ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret : rang de puce desire = -1 : NON GERE !";
constexpr std::string_view kErreurEspace = "ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Espace_Puce";

// A programming error of the bullet lists: one console line, then a stop
// without stop code.
[[noreturn]] void arret_puce(std::string_view message) {
  console().list({message});
  stop_without_code(std::string(message));
}

// The caller's text in its work text, escaped for HTML, without the blanks
// that end it.
std::string echapper_puce(std::string_view texte) {
  std::string work;
  append_escaped_field(texte, kTexteHtmlPuce, work);
  return work;
}

// Kind and value of an item's markup: an anchor id gives 1, an entry number
// 2, a link anchor 2, tested in this order so that the last one found wins.
struct GenreValeur {
  std::int32_t genre = 0;
  std::string valeur;
};

GenreValeur genre_et_valeur(const OptionsHtml& o, std::optional<std::int32_t> numero) {
  GenreValeur g;
  if (o.ancre) g = {1, std::string(text::trim_right(*o.ancre))};
  // The number is formatted in a field of 20 and trimmed on both sides, so 42 gives "42" with no
  // padding inside the markup.
  if (numero) g = {2, std::string(text::trim(fmt::format_int("(I20)", *numero)))};
  if (o.lien) g = {2, std::string(text::trim_right(*o.lien))};
  return g;
}

}  // namespace

// ---- Bullet lists

void UTL_02_DEBUT_PUCE(Channel* txt, Channel* html) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_DEBUT_PUCE_TXT(&canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_DEBUT_PUCE_HTML(&canal_html);
}

// Writes nothing: it moves the list state one level deeper, and the items written later read it.
// The mark goes from blank through "- ", "* " and "> " to ". ", while the indentation goes 0, 2,
// 4, 6, 8. The two are tested separately, so code that sets one by hand must set the other, or a
// later opening or closing stops the run.
void UTL_02_DEBUT_PUCE_TXT(Channel*) {
  NoteWriterState& s = note_writer();
  std::string& tiret = s.GLB_Tiret;
  if (tiret == "  ") {
    tiret = "- ";
  } else if (tiret == "- ") {
    tiret = "* ";
  } else if (tiret == "* ") {
    tiret = "> ";
  } else if (tiret == "> ") {
    tiret = ". ";
  } else if (tiret == ". ") {
    arret_puce(kErreurRang5);
  } else {
    arret_puce(kErreurTiret);
  }
  std::int32_t& espace = s.GLB_Espace_Puce;
  if (espace == 0 || espace == 2 || espace == 4 || espace == 6) {
    espace += 2;
  } else if (espace == 8) {
    arret_puce(kErreurRang5);
  } else {
    arret_puce(kErreurEspace);
  }
}

void UTL_02_DEBUT_PUCE_HTML(Channel* canal) {
  Channel& c = note_canal_html(canal);
  c.line("<ul>");
  // The mark is pushed after the tag has been written, so the stack does not name a block whose
  // opening tag failed to reach the note.
  note_bloc_ouvert(c, 'u');
}

void UTL_02_FIN_PUCE(Channel* txt, Channel* html) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_FIN_PUCE_TXT(&canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_FIN_PUCE_HTML(&canal_html);
}

// Exact reverse of UTL_02_DEBUT_PUCE_TXT: the mark steps back and the indentation loses 2. From "*
// " with 4 the state returns to "- " with 2. A new level added to one chain needs its counterpart
// in the other.
void UTL_02_FIN_PUCE_TXT(Channel*) {
  NoteWriterState& s = note_writer();
  std::string& tiret = s.GLB_Tiret;
  if (tiret == ". ") {
    tiret = "> ";
  } else if (tiret == "> ") {
    tiret = "* ";
  } else if (tiret == "* ") {
    tiret = "- ";
  } else if (tiret == "- ") {
    tiret = "  ";
  } else if (tiret == "  ") {
    arret_puce(kErreurRangMoins1);
  } else {
    arret_puce(kErreurTiret);
  }
  std::int32_t& espace = s.GLB_Espace_Puce;
  if (espace == 2 || espace == 4 || espace == 6 || espace == 8) {
    espace -= 2;
  } else if (espace == 0) {
    arret_puce(kErreurRangMoins1);
  } else {
    arret_puce(kErreurEspace);
  }
}

void UTL_02_FIN_PUCE_HTML(Channel* canal) {
  Channel& c = note_canal_html(canal);
  c.line("</ul>");
  note_bloc_ferme(c, 'u');
}

void UTL_02_ECRIRE_PUCE(std::string_view texte, Channel* txt, Channel* html, const OptionsHtml& options) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_ECRIRE_PUCE_TXT(texte, &canal_txt);
  if (s.UTL_02_SORTIE_HTML) {
    OptionsHtml o = options;
    // Items that come through this general form keep just the first character of the style; a
    // direct call of the HTML form passes the style whole. The copy is needed because the caller's
    // options are constant.
    if (o.style) o.style = text::cut(*o.style, 1);
    UTL_02_ECRIRE_PUCE_HTML(texte, &canal_html, o);
  }
}

void UTL_02_ECRIRE_PUCE_TXT(std::string_view texte, Channel* canal) {
  Channel& c = note_canal_txt(canal);
  const NoteWriterState& s = note_writer();
  const std::int32_t espace = std::max(s.GLB_Espace_Puce, 0);
  // Room left for the text once the indentation and the two characters of the mark are taken off:
  // a line width of 80 at indentation 4 leaves 74. The next line raises the result to at least 1,
  // so that a narrow setting or a deep list cannot give a zero or negative width.
  const std::int32_t largeur = s.UTL_02_LARGEUR_LIGNE - espace - 2;
  const std::size_t W = largeur < 1 ? 1 : static_cast<std::size_t>(largeur);
  const std::string_view t = text::trim_right(texte);
  const bool suite_en_tete = !t.empty() && text::is_continuation(t[0]);
  if (text::length(t) <= W && t != "\f" && !suite_en_tete) {
    // A bullet that holds on one line, gathered in place. A page break alone
    // keeps a write of its own (the text note's channel keeps it as it
    // stands), and a text that starts inside a character goes through the
    // cut into lines, which starts at a character.
    std::string ligne(static_cast<std::size_t>(espace) + 2, ' ');
    // The mark follows two blanks more than the indentation: at the first level, with indentation
    // 2 and mark "- ", the text is preceded by four blanks and the mark.
    ligne += s.GLB_Tiret;
    ligne += t;
    c.line(ligne);
    return;
  }
  const std::string blancs(static_cast<std::size_t>(espace), ' ');
  bool premiere = true;
  for (const std::string& ligne : note::couper_en_lignes(texte, W)) {
    LOC_ALINEA(c, 1);
    // The first line carries the mark and the following ones two blanks in its place, so the
    // wrapped text stays aligned under the first word.
    c.put(blancs + (premiere ? s.GLB_Tiret : std::string("  ")));
    c.line(ligne);
    premiere = false;
  }
}

// Three ways out, from the simplest to the general one. Without kind, prefix or style the item is
// plain. A prefix is used when there is no anchor, number or link, and it then takes precedence
// over a style, which is not written. The remaining cases go through UTL_02_ECRIRE_CODE_MOT_HTML,
// where a prefix plays no part.
void UTL_02_ECRIRE_PUCE_HTML(std::string_view texte, Channel* canal, const OptionsHtml& o,
                             std::optional<std::int32_t> numero_entree) {
  Channel& c = note_canal_html(canal);
  const GenreValeur g = genre_et_valeur(o, numero_entree);
  if (g.genre == 0 && !o.prefixe && !o.style) {
    // The plain item, by far the most frequent, gathered in place.
    std::string ligne = "<li>";
    const std::string echappe = echapper_puce(texte);
    note::append_verdict_marks(echappe, ligne);
    ligne += "</li>";
    c.line(ligne);
    return;
  }
  // Escaping comes first and the verdict marks second: in the other order, whatever the marks add
  // would be escaped as if it were the caller's text.
  const std::string echappe = note::marques_verdict(echapper_puce(texte));
  if (o.prefixe && g.genre == 0) {
    c.line("<li>" + note::ascii(text::trim_right(*o.prefixe)) +
           std::string(text::trim_right(echappe)) +
           note::ascii(text::trim_right(o.suffixe.value_or(""))) + "</li>");
    return;
  }
  std::string element = "li";
  std::optional<std::string_view> fichier;
  if (o.fichier_lien) fichier = *o.fichier_lien;
  std::optional<std::string_view> style;
  std::optional<std::pair<std::int32_t, std::int32_t>> position;
  if (o.style) {
    style = *o.style;
    // A position is handed over only together with a style; the pair -1, -1 stands in when the
    // caller gave none.
    position = o.position_style.value_or(std::pair<std::int32_t, std::int32_t>{-1, -1});
  }
  const std::string mot = UTL_02_ECRIRE_CODE_MOT_HTML(echappe, g.genre, g.valeur, element, fichier, style, position);
  // Kind 2 places an element of its own inside the item. For the other kinds mot continues the
  // "<li" itself, so it has to bring the end of that start tag along with the content.
  if (g.genre == 2) {
    c.line("<li><" + element + mot + "</" + element + "></li>");
  } else {
    c.line("<li" + mot + "</li>");
  }
}

void UTL_02_DEBUT_UNE_PUCE(Channel* txt, Channel* html) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_DEBUT_UNE_PUCE_TXT(&canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_DEBUT_UNE_PUCE_HTML(&canal_html);
}

void UTL_02_DEBUT_UNE_PUCE_TXT(Channel* canal) {
  const NoteWriterState& s = note_writer();
  // The clamp keeps a negative indentation from turning into a huge unsigned length in the
  // conversion.
  note_canal_txt(canal).put(std::string(static_cast<std::size_t>(std::max(s.GLB_Espace_Puce, 0)), ' ') + s.GLB_Tiret);
}

void UTL_02_DEBUT_UNE_PUCE_HTML(Channel* canal) {
  Channel& c = note_canal_html(canal);
  c.put("<li>");
  note_bloc_ouvert(c, 'l');
}

void UTL_02_FIN_UNE_PUCE(Channel* txt, Channel* html) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_FIN_UNE_PUCE_TXT(&canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_FIN_UNE_PUCE_HTML(&canal_html);
}

// Nothing to undo in the text note: the opening of a single item wrote its mark and changed no
// state.
void UTL_02_FIN_UNE_PUCE_TXT(Channel*) {}

void UTL_02_FIN_UNE_PUCE_HTML(Channel* canal) {
  Channel& c = note_canal_html(canal);
  c.put("</li>");
  note_bloc_ferme(c, 'l');
}

// ---- Details blocks and expandable items

void UTL_02_DEBUT_DETAILS(std::string_view libelle, const OptionsDetails& options, Channel* txt, Channel* html) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_DEBUT_DETAILS_TXT(libelle, &canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_DEBUT_DETAILS_HTML(libelle, options, &canal_html);
}

void UTL_02_DEBUT_DETAILS_TXT(std::string_view libelle, Channel* canal) {
  // The text label is cut at 500 characters as given, whereas the HTML label is cut at 500 after
  // escaping, so a long accented label can end earlier in the HTML note.
  note_canal_txt(canal).line(text::trim_right(text::cut(libelle, kTexteHtmlPuce)));
}

void UTL_02_DEBUT_DETAILS_HTML(std::string_view libelle, const OptionsDetails& o, Channel* canal) {
  Channel& c = note_canal_html(canal);
  const std::string echappe = note::marques_verdict(text::trim_right(echapper_puce(libelle)));
  // The element is made whole before it is written: memory that runs out
  // meanwhile leaves no part of it in the note.
  std::string element;
  if (o.classe) {
    element = "<details class=\"" + note::attribut(text::trim_right(*o.classe)) + "\"";
  } else {
    element = "<details";
  }
  const bool ouvert = o.ouvert.value_or(false);
  // The word carries its own blank on both sides, which is why kind 1 adds a blank only when the
  // block is closed: "<details open id='x'>" or "<details id='x'>".
  if (ouvert) element += " open ";
  const std::string valeur = note::attribut(text::trim_right(o.valeur.value_or("")));
  switch (o.genre.value_or(0)) {
    case 1:
      element += std::string(ouvert ? "" : " ") + "id='" + valeur + "'><summary>" + echappe + "</summary>";
      break;
    case 2: {
      const std::string fichier =
          o.fichier_lien ? note::url(text::trim_right(*o.fichier_lien)) : "";
      element += "><summary><a href='" + fichier + "#" + valeur + "'>" + echappe + "</a></summary>";
      break;
    }
    default: element += "><summary>" + echappe + "</summary>"; break;
  }
  c.line(element);
  note_bloc_ouvert(c, 'd');
}

void UTL_02_FIN_DETAILS(Channel* txt, Channel* html) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_FIN_DETAILS_TXT(&canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_FIN_DETAILS_HTML(&canal_html);
}

void UTL_02_FIN_DETAILS_TXT(Channel*) {}

void UTL_02_FIN_DETAILS_HTML(Channel* canal) {
  Channel& c = note_canal_html(canal);
  c.line("</details>");
  note_bloc_ferme(c, 'd');
}

// Only the note's own channel is tracked, recognised by its address: a block written to another
// channel leaves the stack alone, and close_open_note_blocks will not close it.
void note_bloc_ouvert(const Channel& c, char bloc) {
  if (&c != &note_canal_html(nullptr)) return;
  std::string& ouverts = note_writer().blocs_html_ouverts;
  // There is always room for one more mark, so that a block written is
  // always marked; room for the next is made afterwards.
  ouverts.push_back(bloc);
  if (ouverts.size() == ouverts.capacity()) ouverts.reserve(2 * ouverts.capacity());
}

void note_bloc_ferme(const Channel& c, char bloc) {
  std::string& ouverts = note_writer().blocs_html_ouverts;
  // The mark is removed only if it is the innermost one. A closing that does not match leaves the
  // stack as it was, and the open block is still closed at the end.
  if (&c == &note_canal_html(nullptr) && !ouverts.empty() && ouverts.back() == bloc) ouverts.pop_back();
}

// Closes the blocks left open, innermost first, with nothing but constant
// texts: memory may be exhausted.
void close_open_note_blocks() {
  NoteWriterState& s = note_writer();
  Channel& txt = note_canal_txt(nullptr);
  Channel& html = note_canal_html(nullptr);
  // The record under way is ended first, so that a closing text starts on a line of its own.
  if (txt.record_open()) txt.line();
  if (s.UTL_02_SORTIE_HTML) {
    std::string& ouverts = s.blocs_html_ouverts;
    // The mark is dropped after its closing text is written. Popping from the back gives the
    // nesting order: with "ul" the "</li>" comes before the "</ul>".
    for (; !ouverts.empty(); ouverts.pop_back()) {
      switch (ouverts.back()) {
        case 'l': html.put("</li>"); break;
        case 'u': html.line("</ul>"); break;
        case 't': html.line("</TABLE></center>"); break;
        case 'o': html.line("</ol>"); break;
        case 'v': html.line("</div>"); break;
        default: html.line("</details>"); break;
      }
    }
    // An "</li>" is put without ending the record, so a stack whose last mark was 'l' leaves a
    // record to end here.
    if (html.record_open()) html.line();
  }
  s.blocs_html_ouverts.clear();
  // Back to the outer list level, in the state that UTL_02_FINALISER_TXT demands before it writes
  // the end of the note.
  s.GLB_Tiret = "  ";
  s.GLB_Espace_Puce = 0;
}

void UTL_02_ECRIRE_PUCE_HTML_DYNAM(std::string_view texte, Channel* canal, const OptionsHtml& o,
                                   std::optional<std::int32_t> numero_entree) {
  Channel& c = note_canal_html(canal);
  NoteWriterState& s = note_writer();
  const std::string echappe = echapper_puce(texte);
  const GenreValeur g = genre_et_valeur(o, numero_entree);
  // The number stays in the writer state, padded to 80 characters, and is trimmed again where it
  // is used. Entry 7 gives the toggle target "sc7". A link given without a number uses the one
  // kept from an earlier call.
  if (numero_entree) s.NUMERO_BASCULE = text::fixed(std::string(text::trim(fmt::format_int("(I20)", *numero_entree))), 80);
  std::string element = "li";
  std::optional<std::string_view> fichier;
  if (o.fichier_lien) fichier = *o.fichier_lien;
  const std::string mot = UTL_02_ECRIRE_CODE_MOT_HTML(echappe, g.genre, g.valeur, element, fichier);
  if (g.genre == 2) {
    c.line("<li><span onClick=\"expandcontent(this, 'sc" +
           std::string(text::trim_right(s.NUMERO_BASCULE)) + "')\"" +
           " style=\"cursor:hand; cursor:pointer\" class=\"showstate\"></span>" + "<" + element +
           mot + "</" + element + ">" + "</li>");
  } else {
    c.line("<li" + mot + "</li>");
  }
}

}  // namespace kvo
