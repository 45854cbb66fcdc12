/*
 * Writes the opening and the end of a note, in text and in HTML, and the HTML foreword. The
 * opening takes its title from the caller or the module list, copies page templates into the text
 * note, and searches several folders for the script, style sheets and logos of the HTML page. It
 * leaves three nested div blocks open for the content, and the end closes them around the
 * summaries. The end is written in numbered parts whose progress is held in the writer state, so a
 * repeated call resumes after the part last begun. On the text side, bullet lists must be closed
 * before it.
 */
#include "report/note_head.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/stop.h"
#include "core/text.h"
#include "report/html_escape.h"
#include "report/module_list_file.h"
#include "report/note_internal.h"
#include "report/note_text.h"
#include "report/note_writer.h"

namespace kvo {

namespace {

// Titles are escaped in place at this width, so character references use up part of the 300: an
// "é" costs six characters in the HTML head and one in the text head.
constexpr std::size_t kTexteEntete = 300;
constexpr std::size_t kLigneLogo = 400;
constexpr std::string_view kDossierRessources = "util_zentak/";

bool existe(const std::string& chemin) {
  std::error_code ec;
  // The error code form of the test makes a path that cannot be examined count as absent instead
  // of throwing, and a folder of that name does not count as a file.
  return !chemin.empty() && std::filesystem::is_regular_file(std::filesystem::path(chemin), ec);
}

// Reads a text file line by line, each line cut to largeur characters.
std::vector<std::string> lire_lignes(const std::string& chemin, std::size_t largeur, std::size_t max_lignes) {
  std::vector<std::string> lignes;
  std::ifstream f(chemin, std::ios::binary);
  std::string ligne;
  while (lignes.size() < max_lignes && std::getline(f, ligne)) {
    // The file is read in binary, so the carriage return of a Windows line ending is still there
    // and has to be removed before the line is cut and written.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    lignes.push_back(text::cut(ligne, largeur));
  }
  return lignes;
}

std::size_t largeur_ligne() {
  const std::int32_t w = note_writer().UTL_02_LARGEUR_LIGNE;
  // A width below 1 becomes 1: converted as it stands, a negative one would be a huge unsigned
  // number.
  return w < 1 ? 1 : static_cast<std::size_t>(w);
}

std::string nom_logiciel() {
  return std::string(text::trim_right(NOM_LOGICIEL(note_writer().UTL_02_CODE_LOGICIEL)));
}

// Title and subtitle of a head, 300 characters each.
struct TextesHead {
  std::string titre;
  std::string sous_titre;
};

TextesHead textes_du_module(std::int32_t module, const TextesEntete& textes) {
  TextesHead t;
  // Blank to begin with, because UTL_00_LIRE_TITRE_MODULE leaves its argument untouched when the
  // list cannot be opened; the head then has an empty title.
  t.titre = std::string(kTexteEntete, ' ');
  if (textes.titre) {
    t.titre = text::fixed(*textes.titre, kTexteEntete);
  } else {
    UTL_00_LIRE_TITRE_MODULE(module, t.titre);
    t.titre = text::fixed(t.titre, kTexteEntete);
  }
  if (textes.sous_titre) {
    // Module 0 stands for the whole note and names the software alone; any other number is
    // announced as a partial note. A subtitle from the caller replaces both forms.
    t.sous_titre = text::fixed(*textes.sous_titre, kTexteEntete);
  } else if (module == 0) {
    t.sous_titre = text::fixed("Logiciel " + nom_logiciel() + ", ZENTAK YUL", kTexteEntete);
  } else {
    t.sous_titre = text::fixed("Note de calcul " + nom_logiciel() + " partielle, ZENTAK YUL", kTexteEntete);
  }
  return t;
}

// The first page template found: each candidate bare, then under "../exe/";
// when neither is there (a run started from another folder), the same names
// beside the executable. None found is said on the console.
std::string chercher_modele(std::string_view premier, std::string_view second) {
  const NoteWriterState& s = note_writer();
  // Only the language "en" changes the name: "Page_garde_ZENTAK" becomes
  // "Page_garde_ZENTAK_EN.txt", and every other language uses "Page_garde_ZENTAK.txt".
  const std::string suffixe = s.UTL_02_LANGUE == "en" ? "_EN" : "";
  // Both places are tried for the first name before the second name is considered, so the first
  // name under "../exe/" wins over the second in the current folder.
  for (std::string_view souche : {premier, second}) {
    const std::string nom = std::string(souche) + suffixe + ".txt";
    if (existe(nom)) return nom;
    if (existe(std::string(DOSSIER_EXE) + nom)) return std::string(DOSSIER_EXE) + nom;
  }
  const std::string& commande = s.CHEMIN_COMMANDE;
  // The folder keeps its final slash: "bin/calc" gives "bin/". A command without a slash gives an
  // empty folder, and the last search is then skipped, since it would look in the current folder
  // again.
  const std::size_t separateur = commande.find_last_of('/');
  const std::string dossier_exe =
      separateur == std::string::npos ? std::string() : commande.substr(0, separateur + 1);
  for (std::string_view souche : {premier, second}) {
    const std::string chemin = dossier_exe + std::string(souche) + suffixe + ".txt";
    if (!dossier_exe.empty() && existe(chemin)) return chemin;
  }
  console().list({"modèle de page introuvable : ", premier, suffixe, ".txt"});
  return {};
}

void copier_modele(Channel& c, const std::string& chemin) {
  // Template lines are cut to the line width of the note, and SIZE_MAX lifts the limit on their
  // number.
  for (const std::string& ligne : lire_lignes(chemin, largeur_ligne(), SIZE_MAX)) c.line(text::trim_right(ligne));
}

// A resource of the HTML head looked for in places A (current folder), B
// (output folder), C (executable folder) and, when asked, D (beside the
// executable that the command line names); the reference that works from
// the note, or nothing.
struct Reference {
  bool trouvee = false;
  std::string reference;
  std::string chemin;  // where the file was found
};

Reference chercher_ressource(std::string_view nom, std::int32_t profondeur, std::string_view nom_d = {}) {
  const NoteWriterState& s = note_writer();
  Reference r;
  const std::string n(nom);
  if (existe(n)) {
    std::string ref;
    // The file is found from the current folder but the link is followed from the note, which lies
    // profondeur folders below: a depth of 2 puts "../../" in front of the name.
    for (std::int32_t k = 0; k < profondeur; ++k) ref += "../";
    return {true, ref + n, n};
  }
  const std::string b = std::string(text::trim_right(s.UTL_02_CHEMIN_FICHIER)) + n;
  // The note itself is in the output folder, so the bare name is enough as a link, while chemin
  // keeps the full path needed to open the file.
  if (existe(b)) return {true, n, b};
  const std::string c = std::string(text::trim_right(s.UTL_02_CHEMIN_EXE)) + n;
  if (existe(c)) return {true, c, c};
  r.reference = c;  // the logos keep the reference of the last place tried
  if (!nom_d.empty()) {
    const std::string& commande = s.CHEMIN_COMMANDE;
    const auto sep = commande.find_last_of("/\\");
    // Place D has a file name of its own, nom_d, because there the file lies directly beside the
    // executable and not in the resource folder. Both kinds of slash are accepted in the command.
    const std::string d = (sep == std::string::npos ? std::string() : commande.substr(0, sep + 1)) + std::string(nom_d);
    if (existe(d)) return {true, d, d};
  }
  return r;
}

void lien_style(Channel& c, std::string_view media, const Reference& r) {
  c.line("<link rel=\"stylesheet\" media=\"" + std::string(media) + "\" type=\"text/css\" href=\"" +
         note::url(r.reference) + "\">");
}

// A script line made ASCII: a character outside ASCII becomes its escape
// sequence, which the script language reads as the same character.
std::string ligne_script(std::string_view ligne) {
  // An ASCII line skips the detour through references, so an "&#" written in the script itself
  // stays as it is.
  if (text::is_ascii(ligne)) return std::string(ligne);
  const std::string refs = note::ascii(ligne);  // "&#N;" for each character outside ASCII
  std::string out;
  for (std::size_t i = 0; i < refs.size();) {
    if (refs.compare(i, 2, "&#") == 0) {
      const std::size_t fin = refs.find(';', i);
      const std::string code = refs.substr(i + 2, fin - i - 2);
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u{%lx}", std::stoul(code));
      out += buf;
      i = fin + 1;
    } else {
      out += refs[i++];
    }
  }
  return out;
}

constexpr std::string_view kBanniereFr[] = {
    "  XXXXXX XX XX   XX    XXXX   XXXXX    XX     XXXX      XX   XX XXXX     XX  ",
    "  XX     XX XXX  XX    XX XX  XX       XX    XX  XX     XXX  XX XX XX   X  X ",
    "  XX     XX XXX  XX    XX  XX XX       XX    XX  XX     XXX  XX XX  XX XX  XX",
    "  XXXX   XX XX X XX    XX  XX XXXX     XX    XXXXXX     XX X XX XX  XX XX    ",
    "  XX     XX XX X XX    XX  XX XX       XX    XX  XX     XX X XX XX  XX XX    ",
    "  XX     XX XX  XXX    XX  XX XX       XX    XX  XX     XX  XXX XX  XX XX  XX",
    "  XX     XX XX  XXX    XX XX  XX       XX    XX  XX     XX  XXX XX XX   X  X ",
    "  XX     XX XX   XX    XXXX   XXXXX    XXXXX XX  XX     XX   XX XXXX     XX  ",
};

constexpr std::string_view kBanniereEn[] = {
    "  XXXXX XX   XX XXXX        XX   XXXXXX    XXXXXXXX XX   XX XXXXX    XXXX     XX  ",
    "  XX    XXX  XX XX XX      X  X  XX        XXXXXXXX XX   XX XX       XX XX   X  X ",
    "  XX    XXX  XX XX  XX    XX  XX XX           XX    XX   XX XX       XX  XX XX  XX",
    "  XXXX  XX X XX XX  XX    XX  xx XXXX         XX    XXXXXXX XXXX     XX  XX XX    ",
    "  XX    XX X XX XX  XX    XX  xx XX           XX    XX   XX XX       XX  XX XX    ",
    "  XX    XX  XXX XX  XX    XX  XX XX           XX    XX   XX XX       XX  XX XX  XX",
    "  XX    XX  XXX XX XX      X  X  XX           XX    XX   XX XX       XX XX   X  X ",
    "  XXXXX XX   XX XXXX        XX   XX           XX    XX   XX XXXXX    XXXX     XX  ",
};

// The foreword's paragraphs, as they stand.
constexpr std::string_view kAvantPropos[] = {
    "La remise à un entrepreneur de la présente note de calcul n'atténue en riensa responsabilité et ne le "
    "dispense pas notamment des obligations qui lui incombent.",
    "De même, sa remise à un bureau d'études ne décharge pas celui-ci de sa responsabilitéde concepteur,",
    "notamment en ce qui concerne le choix des données et les adaptations éventuelles à son projet des résultats "
    "du calcul.",
    "L'utilisateur reconnaît être en possession de toutes les informations concernant les caractéristiques, les "
    "performances et les conditions d'utilisation de la note de calcul.",
    "L'utilisateur est seul responsable du choix du logiciel et de son aptitude à l'exécution  d'une prestation "
    "donnée ou à l'obtention de résultats escomptés ou pour des fins spécifiques.",
};

// Holder of the note (footer's left cell) and the maker's site (right cell).
constexpr std::string_view kTitulaire = "ZENTAK YUL";
constexpr std::string_view kSiteAdresse = "https://www.zentak-yul.example/";
constexpr std::string_view kSiteLibelle = "ZENTAK YUL";

}  // namespace

void UTL_02_ECRIRE_ENTETE(std::int32_t module, Channel* txt, Channel* html, const TextesEntete& textes,
                          std::optional<std::int32_t> profondeur) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  TextesEntete t;
  if (textes.titre) t = textes;  // a subtitle goes only with a title
  // The two notes get the same texts, t, in which a subtitle given without a title has been
  // dropped; the default subtitle then applies.
  if (s.UTL_02_SORTIE_TXT) UTL_02_ECRIRE_ENTETE_TXT(module, &canal_txt, t);
  if (s.UTL_02_SORTIE_HTML) UTL_02_ECRIRE_ENTETE_HTML(module, &canal_html, t, profondeur);
}

void UTL_02_ECRIRE_ENTETE_TXT(std::int32_t module, Channel* canal, const TextesEntete& textes) {
  Channel& c = note_canal_txt(canal);
  const TextesHead t = textes_du_module(module, textes);
  if (module == 0) {
    const std::string modele = chercher_modele("Page_garde_ZENTAK", "Page_garde_VORKA");
    // The cover page consists of the template alone, and its title is not written. Without a
    // template nothing at all goes out, not even the page break.
    if (modele.empty()) return;
    copier_modele(c, modele);
    c.line(" ");
    c.line("\f");
    return;
  }
  const std::string modele = chercher_modele("Page_chapitre_ZENTAK", "Page_chapitre_VORKA");
  // A chapter page differs from the cover: the template is optional here, and the title, the
  // subtitle and the page break are written in either case.
  if (!modele.empty()) {
    copier_modele(c, modele);
    c.line(" ");
  }
  const std::string marge(37, ' ');
  for (int k = 0; k < 4; ++k) c.line(marge);
  c.line(marge + std::string(text::trim_right(t.titre)));
  c.line(marge);
  c.line(marge + std::string(text::trim_right(t.sous_titre)));
  for (int k = 0; k < 4; ++k) c.line(marge);
  c.line("\f");
}

// Writes the page from the document type down to the opening of the content. The header block is
// complete on return, while main, content1 and content stay open: UTL_02_FINALISER_HTML closes
// them in reverse order, so a page begun here needs that call.
void UTL_02_ECRIRE_ENTETE_HTML(std::int32_t module, Channel* canal, const TextesEntete& textes,
                               std::optional<std::int32_t> profondeur_donnee) {
  Channel& c = note_canal_html(canal);
  const NoteWriterState& s = note_writer();
  const std::int32_t profondeur = profondeur_donnee.value_or(0);
  const std::string nom = nom_logiciel();
  TextesHead t = textes_du_module(module, textes);
  // Escaping works on the full 300 characters and comes before the trim. The escaped texts then
  // serve both the page title and the headings, so they must not be escaped a second time.
  UTL_03_CARACTERE_INTERDIT_HTML(t.titre, kTexteEntete);
  UTL_03_CARACTERE_INTERDIT_HTML(t.sous_titre, kTexteEntete);
  const std::string titre = std::string(text::trim_right(t.titre));
  const std::string sous_titre = std::string(text::trim_right(t.sous_titre));
  const std::string dossier(kDossierRessources);

  c.line("<!DOCTYPE html>");
  c.line("<html>");
  c.line("<head>");
  // The script belongs to the head; HTML allows no control character in it.
  if (s.UTL_02_SOMMAIRE_DYNAMIQUE) {
    c.line("<script type='text/javascript'>");
    const Reference script = chercher_ressource(dossier + "NDC.js", profondeur);
    if (script.trouvee) {
      // The script is copied into the page, not linked, hence the use of chemin, which opens from
      // the current folder, and not of reference, which is meant for the note.
      for (const std::string& ligne : lire_lignes(script.chemin, largeur_ligne(), SIZE_MAX))
        c.line(ligne_script(text::trim_right(ligne)));
    }
    c.line("</script>");
  }
  // A third argument adds the place beside the executable to the search. A style sheet that is
  // found nowhere gets no link at all, unlike the logos below.
  const Reference css = chercher_ressource(dossier + "default.css", profondeur, "default.css");
  if (css.trouvee) lien_style(c, "screen", css);
  if (s.UTL_02_SOMMAIRE_DYNAMIQUE) {
    const Reference dyn = chercher_ressource(dossier + "ajout_dyn.css", profondeur, "ajout_dyn.css");
    if (dyn.trouvee) lien_style(c, "screen", dyn);
  }
  const Reference print = chercher_ressource(dossier + "print.css", profondeur);
  if (print.trouvee) lien_style(c, "print", print);
  c.line("  <title>" + titre + "</title>");
  c.line("</head>");
  c.line("<body>");
  c.line("  <div class=\"header\">");
  c.line("    <TABLE class=\"tableau\" width=\"100%\">");
  c.line("        <TR>");
  c.line("        <TD align=\"left\" >");
  // trouvee is not consulted for the logos: when the file is missing the image is still written,
  // with the reference of the executable folder, and its alternative text can show in its place.
  const Reference logo_zentak = chercher_ressource(dossier + "logo_zentak_RUXEL.jpg", profondeur);
  c.line(text::fixed(std::string(15, ' ') + "<img class=\"logo_zentak\" alt=\"ZENTAK YUL FENK\" src =\"" +
                         note::url(logo_zentak.reference) + "\" height =\"110px \">",
                     kLigneLogo));
  c.line("        </TD>");
  c.line("        <TD>");
  c.line("          <div class=\"texte\">");
  c.line("            <h1>" + titre + "</h1>");
  c.line("            <h3>" + sous_titre + "</h3>");
  c.line("          </div>");
  c.line("        </TD>");
  c.line("        <TD align=\"right\">");
  // The second logo is named after the software, so the name returned by NOM_LOGICIEL must match a
  // ".png" file in the resource folder.
  const Reference logo = chercher_ressource(dossier + nom + ".png", profondeur);
  c.line(text::fixed(std::string(15, ' ') + "<img class=\"logo_logiciel\" alt=\"Logiciel " + note::attribut(nom) +
                         "\" src =\"" + note::url(logo.reference) + "\" height =\"110px \">",
                     kLigneLogo));
  c.line("        </TD> ");
  c.line("      </TR> ");
  c.line("    </TABLE> ");
  c.line("  </div> ");
  c.line("  <a name=\"up\"></a> ");
  c.line("  <div class='main'> ");
  c.line("  <div class='content1'> ");
  c.line("  <div class='content'> ");
}

// Closes the innermost of the three blocks that the head left open. It is part 1 of the HTML end,
// ahead of the static summary, which therefore lands inside content1 but outside content.
void UTL_02_FERMER_CONTENT_HTML(Channel* canal) {
  note_canal_html(canal).line("</div>  <!-- Fermeture du bloc content-->");
}

void UTL_02_FINALISER(std::string_view nom_base, Channel* txt, Channel* html) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  // The text end runs first: if it finds a bullet list still open it stops the run, and the HTML
  // end is not written.
  if (s.UTL_02_SORTIE_TXT) UTL_02_FINALISER_TXT(&canal_txt);
  if (s.UTL_02_SORTIE_HTML) UTL_02_FINALISER_HTML(nom_base, &canal_html);
}

namespace {

// Marks part `partie` of the end of a note as begun and says whether it is
// to be written: a part is written once on the note's own channel, so that
// the end, begun again after a stop that interrupted it (memory exhausted
// in the notes' summary), goes on from the part after the one it
// interrupted, once what that part left open is closed. Always on another
// channel.
bool commencer_partie(const Channel& c, const Channel& canal_note, std::int32_t& faite, std::int32_t partie) {
  if (&c != &canal_note) return true;
  // If a stop came during part 2, faite is 2: parts 1 and 2 are refused on the next call and part
  // 3 is accepted. Parts must therefore be asked for in rising order.
  if (faite >= partie) return false;
  faite = partie;
  return true;
}

}  // namespace

void UTL_02_FINALISER_TXT(Channel* canal) {
  Channel& c = note_canal_txt(canal);
  NoteWriterState& s = note_writer();
  // Both halves of the list state must be back at their starting values. The test comes before the
  // part is marked as begun, so a refused end can still be written once the lists are closed.
  if (s.GLB_Tiret != "  " || s.GLB_Espace_Puce != 0) {
    constexpr std::string_view message =
        "ERREUR PROGRAMMATION : Nombre d'ouverture d'enumeration different du nombre de fermeture";
    console().list({message});
    stop_without_code(std::string(message));
  }
  if (!commencer_partie(c, note_canal_txt(nullptr), s.fin_txt_ecrite, 1)) return;
  LOC_SAUT_LIGNE(c, 12);
  if (s.UTL_02_LANGUE == "en") {
    for (std::string_view l : kBanniereEn) c.line(l);
  } else {
    for (std::string_view l : kBanniereFr) c.line(l);
  }
  LOC_SAUT_LIGNE(c, 7);
}

void UTL_02_FINALISER_HTML(std::string_view nom_base, Channel* canal) {
  Channel& c = note_canal_html(canal);
  NoteWriterState& s = note_writer();
  const Channel& note = note_canal_html(nullptr);
  std::int32_t& faite = s.fin_html_ecrite;
  if (commencer_partie(c, note, faite, 1)) UTL_02_FERMER_CONTENT_HTML(&c);
  // The part is counted before the switch is read, so the numbering advances in the same way
  // whether or not a summary is wanted. Swapping the two conditions would leave the count behind
  // when the summary is off.
  if (commencer_partie(c, note, faite, 2) && s.UTL_02_SOMMAIRE_STATIQUE) LOC_ECRIRE_SOMMAIRE_HTML(&c);
  if (commencer_partie(c, note, faite, 3)) c.line("  </div><!-- close content1 -->");
  if (commencer_partie(c, note, faite, 4) && s.UTL_02_SOMMAIRE_DYNAMIQUE) LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML(&c, nom_base);
  if (!commencer_partie(c, note, faite, 5)) return;
  // The link home is made before anything of the footer is written. The
  // rest is constant text, written without allocating.
  const std::string accueil = s.UTL_02_SOMMAIRE_DYNAMIQUE ? std::string() : note::url(text::trim_right(nom_base));
  c.line("  </div><!-- close main -->");
  // The footer belongs to the page: it is written inside the body, which
  // closes just before the document.
  c.line("  <div class='footer'>");
  c.line("  <TABLE class='table_footer' width=100%>");
  c.line("    <TR>");
  c.line("      <TD width=25%> ");
  c.put("        ");
  c.line(kTitulaire);
  c.line("      </TD> ");
  c.line("      <TD align='center' width=40%> ");
  if (s.UTL_02_SOMMAIRE_DYNAMIQUE) {
    c.line();
  } else {
    c.line(" <a href=\"../");
    c.line(accueil);
    c.line("_NDC.html\">Retour Accueil</a> ");
  }
  c.line("      </TD> ");
  c.line("      <TD align='right' width=25%> ");
  c.put("        <a href='");
  c.put(kSiteAdresse);
  c.put("'>");
  c.put(kSiteLibelle);
  c.line("</a>");
  c.line("      </TD> ");
  c.line("    </TR> ");
  c.line("  </TABLE> ");
  c.line(" </div>");
  c.line(" </body>");
  c.line("</html>");
}

void UTL_00_LIRE_TITRE_MODULE(std::int32_t module, std::string& titre_module) {
  // Unused places hold -100 and a blank title, so for a module number of 0 or more they count as
  // below it and are not chosen. The reader returns at most 100 lines, which keeps nb within both
  // tables.
  std::vector<std::int32_t> numeros(100, -100);
  std::vector<std::string> titres(100, std::string(300, ' '));
  const auto lignes = UTL_00_LIRE_LIGNES_LISTE_MODULES(400);
  if (!lignes) return;
  std::size_t nb = 0;
  for (const std::string_view ligne : *lignes) {
    if (ligne.empty() || ligne.front() == '#') continue;
    const auto q1 = ligne.find('"');
    // The last quote ends the title, so a title may contain quotes of its own: 3 "Mur "A" nord"
    // gives Mur "A" nord.
    const auto q2 = ligne.rfind('"');
    // A line without a title between two double quotes is not an entry.
    if (q1 == std::string_view::npos || q2 == q1) continue;
    // Nor is a line whose number does not read as an integer.
    const auto numero = UTL_00_NUMERO_LIGNE_MODULE(ligne);
    if (!numero) continue;
    numeros[nb] = *numero;
    titres[nb] = text::fixed(ligne.substr(q1 + 1, q2 - q1 - 1), 300);
    ++nb;
  }
  // An exact number is not required. With modules 10 and 20 listed, 15 takes the title of 20, and
  // 25 falls back to the first entry, 10. A list without a valid entry gives a blank title.
  titre_module = titres[UTL_00_ENTREE_MODULE(numeros, module)];
}

void UTL_02_ECRIRE_AVANT_PROPOS_HTML(Channel* canal) {
  Channel& c = note_canal_html(canal);
  c.line("<p class='avant_propos_titre'>Avant-Propos</p>");
  c.line("<br><div class='avant_propos'>");
  for (std::size_t k = 0; k < std::size(kAvantPropos); ++k) {
    UTL_02_ECRIRE_TEXTE_HTML(text::fixed(kAvantPropos[k], 254), &c);
    // The second and third texts are two halves of one sentence, so no break is written after
    // index 1; the last paragraph needs none either. Adding or moving a paragraph means adjusting
    // these indexes.
    if (k == 0 || k == 2 || k == 3) c.line("<br>");
  }
  c.line("</div>");
}

}  // namespace kvo
