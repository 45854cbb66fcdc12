/*
 * Writes the running text of the calculation note (paragraphs, remarks, titles, links, embedded
 * objects, page breaks and warnings) to a text note and an HTML note. Where an element goes to
 * both notes, a general writer resolves the two channels, reads the output switches in the shared
 * state of note_writer(), and calls the _TXT and _HTML writers, which do not test those switches
 * themselves. The HTML writers for paragraphs, titles and warnings escape the text first, then let
 * UTL_02_ECRIRE_CODE_MOT_HTML build the rest of the opening tag and the content, and add the
 * closing tag themselves. The title writer also changes the shared state: a title is registered in
 * the summary before its anchor and its number are taken.
 */
#include "report/note_text.h"

#include <string>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "report/html_escape.h"
#include "report/note_internal.h"
#include "report/note_writer.h"

namespace kvo {

namespace {

// The same limit cuts link targets and object file names before they become URLs, and is the width
// to which a remark is padded.
constexpr std::size_t kTexteHtmlTexte = 500;  // work text of paragraphs, remarks, links
constexpr std::size_t kTitreHtml = 300;  // work text of titles
constexpr std::size_t kTitreTxt = 300;
// Applies to number and title together, before the two title writers apply their own smaller
// limits.
constexpr std::size_t kTitreNumerote = 500;

// The caller's text in a work text of n characters, escaped for HTML,
// without the blanks that end it.
std::string echapper_texte(std::string_view texte, std::size_t n) {
  std::string work;
  append_escaped_field(texte, n, work);
  return work;
}

// Framing of a title in the text note, by level.
struct CadreTitre {
  char dessus;  // 0 when there is no line above
  char dessous;  // 0 when there is no line below
  const char* apres;
  // HTML element of the title, the one field that the HTML title writer reads; it writes its own "
  // : " instead of taking apres.
  const char* element;
};

// A level outside 0 to 5 takes the last case: a plain paragraph element and no line above or
// below.
CadreTitre cadre_titre(std::int32_t niveau) {
  switch (niveau) {
    case 0: return {'*', '*', "   ", "h1"};
    case 1: return {'-', '-', "   ", "h2"};
    case 2: return {'.', '.', "   ", "h3"};
    case 3: return {0, '*', "   ", "h4"};
    case 4: return {0, '-', "   ", "h5"};
    case 5: return {0, 0, " : ", "h6"};
    default: return {0, 0, " : ", "p"};
  }
}

}  // namespace

// ---- Anchor, link and style markup

bool LOC_EST_SUBSTRING_VALIDE(std::string_view texte, std::pair<std::int32_t, std::int32_t>& position) {
  // Blanks at the end do not count, so a part that starts in them is refused.
  const auto longueur = static_cast<std::int32_t>(text::length(text::trim_right(texte)));
  auto& [premier, nombre] = position;
  // Only the start decides validity. A count that is zero, negative or too long is replaced by the
  // rest of the text: with 5 characters, (2, 10) ends at 11, becomes (2, 4) and is valid. The
  // count of a refused position may be changed too, so the caller must not use it.
  const bool valide = premier >= 1 && premier <= longueur;
  // Computed in 64 bits, since a start and a count near the 32-bit maximum would overflow in their
  // own type.
  const std::int64_t fin = std::int64_t{premier} + nombre - 1;
  if (nombre <= 0 || fin > longueur) nombre = longueur - premier + 1;
  return valide;
}

// Returns what follows "<" and the element name: the attributes, the ">" and the content, without
// the closing tag. The text is inserted as it stands and must already be escaped. For a link,
// element is changed to "a", so the caller must build both its opening and its closing tag from
// element after this call, not before.
std::string UTL_02_ECRIRE_CODE_MOT_HTML(std::string_view texte_html, std::int32_t genre, std::string_view valeur,
                                        std::string& element, std::optional<std::string_view> fichier_lien,
                                        std::optional<std::string_view> style,
                                        std::optional<std::pair<std::int32_t, std::int32_t>> position) {
  const std::string T = std::string(text::trim_right(texte_html));
  std::string corps;
  if (!style || style->empty()) {
    corps = T;
  } else {
    // The style is a one-letter element name: "b" around the text x gives <b>x</b>.
    const std::string S = note::ascii(text::cut(*style, 1));
    auto tout_en_style = [&] { return "<" + S + ">" + T + "</" + S + ">"; };
    if (!position) {
      corps = tout_en_style();
    } else {
      // Works on a copy, because the check below adjusts the count to the length of the text.
      std::pair<std::int32_t, std::int32_t> p = *position;
      // A start outside the text does not drop the style: the whole text takes it.
      if (!LOC_EST_SUBSTRING_VALIDE(T, p)) {
        corps = tout_en_style();
      } else {
        // f and e are the first and last styled characters, counted from 1, while sous_texte takes
        // an offset from 0 and a length. For ABCDE and (2, 3), f is 2 and e is 4, so the parts are
        // A, BCD and E, and style b gives A<b>BCD</b>E.
        const auto f = static_cast<std::size_t>(p.first);
        const auto e = f + static_cast<std::size_t>(p.second) - 1;
        const std::size_t L = text::length(T);
        corps = note::sous_texte(T, 0, f - 1) + "<" + S + ">" +
                std::string(text::trim_right(note::sous_texte(T, f - 1, e - f + 1))) + "</" + S +
                ">" + std::string(text::trim_right(note::sous_texte(T, e, L - e)));
      }
    }
  }
  switch (genre) {
    case 0: {
      corps.insert(corps.begin(), '>');
      return corps;
    }
    case 1: {
      std::string code(" id='");
      code += note::attribut(text::trim_right(valeur));
      code += "'>";
      code += corps;
      return code;
    }
    case 2: {
      element.assign(1, 'a');
      std::string code(" href='");
      // Without a file the address begins at "#", so the link points into the same page.
      if (fichier_lien) code += note::url(text::trim_right(*fichier_lien));
      code += '#';
      code += note::attribut(text::trim_right(valeur));
      code += "'>";
      code += corps;
      return code;
    }
    default: return corps;
  }
}

// ---- Layout helpers

void LOC_ALINEA(Channel& canal, std::int32_t n) {
  // Two blanks per level; a level outside 1 to 128 writes nothing. The blanks are sent with put,
  // which leaves the record open for the text that follows.
  if (n < 1 || n > 128) return;
  canal.put(std::string(static_cast<std::size_t>(2 * n), ' '));
}

void LOC_SAUT_LIGNE(Channel& canal, std::int32_t n) {
  for (std::int32_t k = 0; k < n; ++k) canal.line();
}

// ---- Paragraphs and remarks

void UTL_02_ECRIRE_TEXTE(std::string_view texte, Channel* txt, Channel* html, const OptionsHtml& options) {
  // A text that the HTML note's work text cannot hold once escaped goes as
  // several paragraphs, each whole, the same in both notes; the anchor
  // stands on the first. A styled part or markup around the text keeps the
  // text in one paragraph.
  if (!options.style && !options.prefixe && !options.suffixe) {
    // The split is made here, before either note is written, so that both receive the same
    // paragraphs even though only the HTML note has the limit.
    const std::vector<std::string> paragraphes = note::paragraphes_entiers(texte, kTexteHtmlTexte);
    if (paragraphes.size() > 1) {
      OptionsHtml suite = options;
      // An id must be unique in a page, so later paragraphs lose the anchor; they keep the link.
      suite.ancre.reset();
      // Each part comes back through this same function. The recursion ends only because a part
      // handed to paragraphes_entiers again yields no more than one part.
      for (std::size_t k = 0; k < paragraphes.size(); ++k)
        UTL_02_ECRIRE_TEXTE(paragraphes[k], txt, html, k == 0 ? options : suite);
      return;
    }
  }
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_ECRIRE_TEXTE_TXT(texte, &canal_txt);
  if (s.UTL_02_SORTIE_HTML) {
    OptionsHtml o = options;
    if (o.ancre) {  // an anchor id makes the link options ignored
      o.lien.reset();
      o.fichier_lien.reset();
    }
    // A file has a meaning only as the place a link points into, so it goes when there is no link.
    if (!o.lien) o.fichier_lien.reset();
    if (o.style) o.style = text::cut(*o.style, 1);
    UTL_02_ECRIRE_TEXTE_HTML(texte, &canal_html, o);
  }
}

void UTL_02_ECRIRE_TEXTE_TXT(std::string_view texte, Channel* canal) {
  Channel& c = note_canal_txt(canal);
  // For a line width of 80, W is 78, which leaves room for the two blanks put before the first
  // line. A width below 3 gives W = 1, so the cutting below gets a positive width.
  const auto largeur = note_writer().UTL_02_LARGEUR_LIGNE - 2;
  const std::size_t W = largeur < 1 ? 1 : static_cast<std::size_t>(largeur);
  const std::string_view t = text::trim_right(texte);
  // A text that fits, an empty one included, is one record without indentation.
  if (text::length(t) <= W) {
    c.line(t);
    return;
  }
  // The blanks stay in the open record and the first line of the loop completes it, so only that
  // line is indented.
  LOC_ALINEA(c, 1);
  for (const std::string& ligne : note::couper_en_lignes(t, W)) c.line(ligne);
}

void UTL_02_ECRIRE_TEXTE_HTML(std::string_view texte, Channel* canal, const OptionsHtml& o) {
  // A text that its work text cannot hold once escaped goes as several
  // paragraphs, each whole, as UTL_02_ECRIRE_TEXTE writes it; the anchor
  // stands on the first, the link on each. A styled part or markup around
  // the text keeps the text in one paragraph.
  if (!o.style && !o.prefixe && !o.suffixe) {
    // Repeated here for direct calls; a text coming from UTL_02_ECRIRE_TEXTE has already been
    // split.
    const std::vector<std::string> paragraphes = note::paragraphes_entiers(texte, kTexteHtmlTexte);
    if (paragraphes.size() > 1) {
      OptionsHtml suite = o;
      suite.ancre.reset();
      for (std::size_t k = 0; k < paragraphes.size(); ++k)
        UTL_02_ECRIRE_TEXTE_HTML(paragraphes[k], canal, k == 0 ? o : suite);
      return;
    }
  }
  Channel& c = note_canal_html(canal);
  // Runs after the escaping, so that markup it puts in is not escaped in its turn.
  const std::string echappe = note::marques_verdict(echapper_texte(texte, kTexteHtmlTexte));
  std::int32_t genre = 0;
  std::string valeur;
  if (o.ancre) {
    genre = 1;
    valeur = text::trim_right(*o.ancre);
  }
  // Tested after the anchor, so a link wins when a direct caller gives both. Through
  // UTL_02_ECRIRE_TEXTE it is the anchor that wins, since the link has been removed there.
  if (o.lien) {
    genre = 2;
    valeur = text::trim_right(*o.lien);
  }
  std::string element = "p";
  std::optional<std::string_view> fichier;
  if (o.fichier_lien) fichier = *o.fichier_lien;
  std::optional<std::string_view> style;
  if (o.style) style = *o.style;
  std::optional<std::pair<std::int32_t, std::int32_t>> position;
  // A style without a position gets a start of -1, which the validity check refuses, so the whole
  // text is styled.
  if (o.style) position = o.position_style.value_or(std::pair<std::int32_t, std::int32_t>{-1, -1});
  // Taken only with a prefix and with neither anchor nor link; the style is not applied on this
  // path. Prefix and suffix are not escaped here, unlike the text between them, so they can carry
  // markup.
  if (genre == 0 && o.prefixe) {
    c.line("<p>" + note::ascii(text::trim_right(*o.prefixe)) +
           std::string(text::trim_right(echappe)) +
           note::ascii(text::trim_right(o.suffixe.value_or(""))) + "</p>");
    return;
  }
  const std::string mot = UTL_02_ECRIRE_CODE_MOT_HTML(echappe, genre, valeur, element, fichier, style, position);
  // mot now belongs to an "a" element that replaces the paragraph, and <br> ends the line in its
  // place. For an anchor the id sits on the paragraph itself.
  if (genre == 2) {
    c.line("<" + element + mot + "</" + element + "><br>");
  } else {
    c.line("<p" + mot + "</p>");
  }
}

void UTL_02_ECRIRE_NOTE(std::string_view texte, Channel* txt, Channel* html) {
  // A remark that its work text cannot hold once escaped goes as several,
  // each whole, the same in both notes.
  const std::vector<std::string> remarques = note::paragraphes_entiers(texte, kTexteHtmlTexte);
  if (remarques.size() > 1) {
    for (const std::string& r : remarques) UTL_02_ECRIRE_NOTE(r, txt, html);
    return;
  }
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_ECRIRE_TEXTE_TXT(texte, &canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_ECRIRE_NOTE_HTML(texte, &canal_html);
}

void UTL_02_ECRIRE_NOTE_HTML(std::string_view texte, Channel* canal) {
  // A remark that its work text cannot hold once escaped goes as several,
  // each whole, as UTL_02_ECRIRE_NOTE writes it.
  const std::vector<std::string> remarques = note::paragraphes_entiers(texte, kTexteHtmlTexte);
  if (remarques.size() > 1) {
    for (const std::string& r : remarques) UTL_02_ECRIRE_NOTE_HTML(r, canal);
    return;
  }
  // The remark keeps the blanks of its whole work text inside the span.
  std::string ligne = "<span class=\"surlign\">";
  // Marks where the text begins, so that the padding below counts only the text and not the
  // opening tag.
  const std::size_t debut = ligne.size();
  append_escaped_field(texte, kTexteHtmlTexte, ligne);
  // Pads the text to 500: an escaped text of 12 gets 488 blanks. The subtraction is unsigned, so
  // append_escaped_field must never add more than the limit it is given.
  ligne.append(kTexteHtmlTexte - (ligne.size() - debut), ' ');
  ligne += "</span>";
  note_canal_html(canal).line(ligne);
}

void UTL_02_ECRIRE_PASSAGE_LIGNE_HTML(Channel* canal) { note_canal_html(canal).line("<br>"); }

void UTL_02_ECRIRE_CLEANER_HTML(Channel* canal) {
  note_canal_html(canal).line("<div class=\"cleaner\">&nbsp;</div>");
}

void UTL_02_ECRIRE_JUSTIFIEE_HTML(bool justifiee, Channel* canal) {
  // Sent with put, so the mark stays in the open record and the next output continues it.
  note_canal_html(canal).put(note::marques_verdict(justifiee ? "&#9989;" : "&#10060;"));
}

// ---- Titles

void UTL_02_ECRIRE_TITRE(std::string_view titre, std::int32_t niveau, Channel* txt, Channel* html,
                         const OptionsHtml& options) {
  NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  const bool dans_sommaire = niveau <= s.UTL_02_NIVEAU_MAX_SOMMAIRE;

  // The title is registered first and the summary read back afterwards, so that nb already takes
  // this title into account. The state keeps ANCRE_AUTOMATIQUE from one title to the next: a title
  // that is not registered finds the value of an earlier one.
  if (s.UTL_02_SOMMAIRE_ACTIF && dans_sommaire) {
    LOC_MEMORISER_SOMMAIRE(titre, niveau);
    std::int32_t nb = 0;
    UTL_01_GET_SOMMAIRE(s.UTL_01_SOMMAIRE, &nb);
    // The number stands at the right of a 20-column field, so blanks precede it; they are trimmed
    // before it serves as an id, 7 giving "7".
    s.ANCRE_AUTOMATIQUE = text::fixed(fmt::format_int("(I20)", nb), 60);
  }
  std::string numerote(titre);
  // Only titles that enter an active summary are numbered; both notes then show the same number.
  if (dans_sommaire && s.UTL_02_NUMEROTATION_TITRES && s.UTL_02_SOMMAIRE_ACTIF) {
    numerote = text::cut(numero_titre() + " " + std::string(titre), kTitreNumerote);
  }

  if (s.UTL_02_SORTIE_TXT) UTL_02_ECRIRE_TITRE_TXT(numerote, niveau, &canal_txt);
  if (s.UTL_02_SORTIE_HTML) {
    OptionsHtml o;
    const std::string automatique(text::trim(s.ANCRE_AUTOMATIQUE));
    // Order of choice: with a summary both static and dynamic, the caller's anchor and link are
    // ignored. Otherwise the caller's anchor comes first, then the automatic one, then the
    // caller's link, so at most one of anchor and link reaches the HTML writer.
    if (s.UTL_02_SOMMAIRE_STATIQUE && s.UTL_02_SOMMAIRE_DYNAMIQUE) {
      // A title outside the summary has no entry of its own: it carries no
      // id rather than the id of another title.
      if (dans_sommaire) o.ancre = automatique;
    } else if (options.ancre) {
      o.ancre = options.ancre;
    } else if (s.UTL_02_SOMMAIRE_ACTIF && dans_sommaire) {
      o.ancre = automatique;
    } else if (options.lien) {
      o.lien = options.lien;
      o.fichier_lien = options.fichier_lien;
    }
    UTL_02_ECRIRE_TITRE_HTML(numerote, niveau, &canal_html, o);
  }
}

void UTL_02_ECRIRE_TITRE_TXT(std::string_view titre, std::int32_t niveau, Channel* canal) {
  Channel& c = note_canal_txt(canal);
  const CadreTitre cadre = cadre_titre(niveau);
  const std::string t = std::string(text::trim_right(text::cut(titre, kTitreTxt)));
  // At least 1, so that an empty title still gets a visible frame.
  const std::size_t L = std::max<std::size_t>(1, text::length(text::trim_right(titre)));
  // The frame and the title gathered in one write; the indentation is that
  // of LOC_ALINEA.
  const std::size_t alinea = niveau >= 1 && niveau <= 128 ? 2 * static_cast<std::size_t>(niveau) : 0;
  // For ABC at level 1 the text becomes two blanks and ---, two blanks and ABC with three blanks
  // after it, two blanks and ---, then an empty line.
  std::string sortie;
  if (niveau <= 2 && cadre.dessus) {
    sortie.append(alinea, ' ');
    sortie.append(L, cadre.dessus);
    sortie += '\n';
  }
  sortie.append(alinea, ' ');
  sortie += t;
  sortie += cadre.apres;
  if (niveau == 7) {
    // The title of level 7 leaves its record open for the text after it.
    c.put(sortie);
    return;
  }
  if (niveau < 5 && cadre.dessous) {
    sortie += '\n';
    sortie.append(alinea, ' ');
    sortie.append(L, cadre.dessous);
  }
  // This line end and the one added by line() leave an empty line after titles up to level 5;
  // level 6 and levels above 7 end their record without one.
  if (niveau < 6) sortie += '\n';
  c.line(sortie);
}

void UTL_02_ECRIRE_TITRE_HTML(std::string_view titre, std::int32_t niveau, Channel* canal, const OptionsHtml& o) {
  Channel& c = note_canal_html(canal);
  const std::string echappe = echapper_texte(titre, kTitreHtml);
  std::string element = cadre_titre(niveau).element;
  std::int32_t genre = 0;
  std::string valeur;
  std::optional<std::string_view> fichier;
  if (o.ancre) {
    genre = 1;
    // Trimmed on both sides, where the link below loses only its final blanks.
    valeur = std::string(text::trim(*o.ancre));
  }
  if (o.lien) {
    genre = 2;
    valeur = text::trim_right(*o.lien);
    if (o.fichier_lien) fichier = *o.fichier_lien;
  }
  const std::string mot = UTL_02_ECRIRE_CODE_MOT_HTML(echappe, genre, valeur, element, fichier);
  if (niveau < 5) {
    c.line("<" + element + mot + "</" + element + ">");
  } else if (niveau == 5) {
    c.line("<" + element + mot + " : </" + element + ">");
  } else {
    // From level 6 on, the break starts a new line and put leaves the record open, so the text
    // written next follows the title.
    c.line("<br>");
    c.put("<" + element + mot + " : </" + element + ">");
  }
}

// ---- Links, embedded drawings and page breaks

void UTL_02_ECRIRE_LIEN_HYPERTEXTE(std::string_view cible, std::string_view texte, Channel* txt, Channel* html) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_ECRIRE_LIEN_HYPERTEXTE_TXT(cible, texte, &canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_ECRIRE_LIEN_HYPERTEXTE_HTML(cible, texte, &canal_html);
}

void UTL_02_ECRIRE_LIEN_HYPERTEXTE_TXT(std::string_view /*cible*/, std::string_view texte, Channel* canal) {
  // The text note has no links: only the wording is kept and the target is dropped.
  note_canal_txt(canal).line(text::trim_right(texte));
}

void UTL_02_ECRIRE_LIEN_HYPERTEXTE_HTML(std::string_view cible, std::string_view texte, Channel* canal) {
  Channel& c = note_canal_html(canal);
  // The link is made whole before it is written: memory that runs out
  // meanwhile leaves no part of it in the note.
  const std::string debut = "<a href='" + note::url(text::trim_right(text::cut(cible, kTexteHtmlTexte))) + "'>";
  const std::string libelle = echapper_texte(texte, kTexteHtmlTexte);
  c.line(debut);
  c.line(text::trim_right(libelle));
  c.line("</a>");
}

void UTL_02_ECRIRE_INCLUSION_OBJET_HTML(std::string_view fichier,
                                        std::optional<std::pair<std::int32_t, std::int32_t>> taille, Channel* canal) {
  Channel& c = note_canal_html(canal);
  const auto [largeur, hauteur] = taille.value_or(std::pair<std::int32_t, std::int32_t>{10, 10});
  const std::string F = note::url(text::trim_right(text::cut(fichier, kTexteHtmlTexte)));
  // I4 is a four-column field, so the default size 10 appears in the attribute with two blanks
  // before it.
  const std::string W = fmt::format_int("(I4)", largeur);
  const std::string H = fmt::format_int("(I4)", hauteur);
  // The lines of the element are made before any is written.
  const std::string donnees = "<object data = '" + F + "'";
  const std::string dimension_l = " width  = '" + W + "'  ";
  const std::string dimension_h = " height = '" + H + "' >";
  c.line("<!--[if lt IE 8]>");
  c.line("<span class='ie' >Impossible d'afficher l'objet</span>");
  c.line("<![endif]-->");
  c.line(" <!--[if gte IE 8]>");
  // The element is written twice for conditional comments. The first copy lies inside the comment
  // opened just above, which other browsers skip; the second stands between markers that are
  // complete comments to those browsers, so they read it as ordinary content.
  for (int copie = 0; copie < 2; ++copie) {
    if (copie == 1) c.line(" <!--[if !IE ]><!-->");
    c.line(donnees);
    c.line(dimension_l);
    c.line(dimension_h);
    c.line("</object>");
    c.line(copie == 0 ? "<![endif]-->" : "<!--<![endif]-->");
  }
}

void UTL_02_ECRIRE_SAUT_PAGE(Channel* txt, Channel* html) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_ECRIRE_SAUT_PAGE_TXT(&canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_ECRIRE_SAUT_PAGE_HTML(&canal_html);
}

void UTL_02_ECRIRE_SAUT_PAGE_TXT(Channel* canal) { note_canal_txt(canal).line("\f"); }

void UTL_02_ECRIRE_SAUT_PAGE_HTML(Channel* canal) {
  Channel& c = note_canal_html(canal);
  // The empty element makes no break by itself; that takes a style rule for the class saut.
  c.line("<div class=\"saut\"></div>");
  c.line();
}

// ---- Warnings

void UTL_02_ECRIRE_AVERTISSEMENT(std::string_view texte, Channel* txt, Channel* html, const OptionsHtml& options) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_ECRIRE_AVERTISSEMENT_TXT(texte, &canal_txt);
  if (s.UTL_02_SORTIE_HTML) {
    // Starts from empty options, so only the anchor or the link is passed on, the anchor first; a
    // style, prefix or suffix given by the caller has no effect on a warning.
    OptionsHtml o;
    if (options.ancre) {
      o.ancre = options.ancre;
    } else {
      o.lien = options.lien;
      if (options.lien) o.fichier_lien = options.fichier_lien;
    }
    UTL_02_ECRIRE_AVERTISSEMENT_HTML(texte, &canal_html, o);
  }
}

void UTL_02_ECRIRE_AVERTISSEMENT_TXT(std::string_view texte, Channel* canal) {
  // In the text note a warning is laid out like any paragraph, with nothing to set it apart.
  UTL_02_ECRIRE_TEXTE_TXT(texte, &note_canal_txt(canal));
}

void UTL_02_ECRIRE_AVERTISSEMENT_HTML(std::string_view texte, Channel* canal, const OptionsHtml& o) {
  Channel& c = note_canal_html(canal);
  const std::string echappe = echapper_texte(texte, kTexteHtmlTexte);
  std::int32_t genre = 0;
  std::string valeur;
  std::optional<std::string_view> fichier;
  if (o.ancre) {
    genre = 1;
    valeur = text::trim_right(*o.ancre);
  }
  if (o.lien) {
    genre = 2;
    valeur = text::trim_right(*o.lien);
    if (o.fichier_lien) fichier = *o.fichier_lien;
  }
  std::string element = "p";
  const std::string mot = UTL_02_ECRIRE_CODE_MOT_HTML(echappe, genre, valeur, element, fichier);
  // The class must stay on a paragraph, so a link is nested inside one. Otherwise mot completes
  // the paragraph's own tag: anchor x gives <p class='avert' id='x'>.
  if (genre == 2) {
    c.line("<p class='avert'><" + element + mot + "</" + element + "></p><br>");
  } else {
    c.line("<p class='avert'" + mot + "</p>");
  }
}

}  // namespace kvo
