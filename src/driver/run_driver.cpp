#include "driver/run_driver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/executable_path.h"
#include "core/stop.h"
#include "core/text.h"
#include "core/uef_utilities.h"
#include "driver/blocks.h"
#include "driver/driver_context.h"
#include "driver/record_channel.h"
#include "engine/engine.h"
#include "input/data_precision.h"
#include "input/echo.h"
#include "input/reader_state.h"
#include "input/study_as_written.h"
#include "input/term_reading.h"
#include "input/term_store.h"
#include "input/typed_reads.h"
#include "protocol/block_table.h"
#include "protocol/block_words.h"
#include "protocol/protocol_context.h"
#include "protocol/results_summary.h"
#include "report/note_bullets.h"
#include "report/note_head.h"
#include "report/note_text.h"
#include "report/note_writer.h"

namespace kvo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDossierRessources = "util_zentak";
constexpr std::string_view kMessageDonnees = " ERREUR : ouverture du fichier de données impossible:";

// The argument of that index, empty when the command line has fewer.
std::string argument_at(std::span<const std::string> arguments, std::size_t index) {
  return index < arguments.size() ? arguments[index] : std::string();
}

// A path of the command line cut to its width, without trailing blanks, with
// "/" between folders.
std::string command_line_path(std::string_view argument, std::size_t largeur) {
  std::string chemin(text::trim_right(text::cut(argument, largeur)));
  std::replace(chemin.begin(), chemin.end(), '\\', '/');
  return chemin;
}

// The folder part of a path: up to and including its last "/", empty when it
// has none.
std::string folder_of(const std::string& chemin) {
  const std::size_t p = chemin.rfind('/');
  return p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
}

// True when both paths name one existing file (false when either is missing).
bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// True when the file holds exactly these bytes.
bool holds_bytes(const fs::path& fichier, const std::string& octets) {
  std::error_code ec;
  if (fs::file_size(fichier, ec) != octets.size() || ec) return false;
  std::ifstream entree(fichier, std::ios::binary);
  std::string lu(octets.size(), '\0');
  entree.read(lu.data(), static_cast<std::streamsize>(lu.size()));
  return entree && lu == octets;
}

// True when the file lies inside the folder, links resolved.
bool lies_in_folder(const fs::path& fichier, const fs::path& dossier) {
  std::error_code ec;
  const fs::path f = fs::weakly_canonical(fs::absolute(fichier, ec), ec);
  if (ec) return false;
  const fs::path d = fs::weakly_canonical(fs::absolute(dossier, ec), ec);
  if (ec) return false;
  const auto [fin_dossier, suite] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
  return fin_dossier == d.end();
}

// The data file: the name of the command line, whose ".kvo" may be in any
// letter case.
fs::path data_file_path() { return fs::path(driver().NOM_FICHIER); }

constexpr std::string_view kExtensionDonnees = ".kvo";
constexpr std::string_view kUsage = "Usage : kvo [-v] fichier.kvo";

// Stops the run after a command error of the command line, which only the
// console can show: the error file is not open yet.
[[noreturn]] void refuse_command_line(std::string_view message, std::string_view pourquoi) {
  bool erreur = false;
  KVO_ERREUR_COMMANDE(message, erreur);
  stop_with_code_1(std::string(pourquoi));
}

// True when the name ends with ".kvo" in any letter case.
bool has_data_extension(std::string_view nom) {
  return nom.size() > kExtensionDonnees.size() &&
         text::lower(nom.substr(nom.size() - kExtensionDonnees.size())) == kExtensionDonnees;
}

// The data file must open before any folder or file of the run is touched.
void check_data_file_opens(const DriverContext& d) {
  std::error_code ec;
  const fs::path donnees = data_file_path();
  std::ifstream essai(donnees, std::ios::binary);
  if (fs::is_directory(donnees, ec) || !essai) {
    console().list({kMessageDonnees, d.NOM_FICHIER});
    stop_with_code_1("data file cannot be opened");
  }
}

// Copies one file byte for byte; a source that is missing or cannot be read,
// or a target that cannot be written, is skipped without a message. Neither a
// file onto itself nor onto the data file is copied. A target that already
// holds the same bytes (the copy of an earlier run) is left as it is: it is
// not emptied and written again.
void LOC_COPIE_FICHIER(const std::string& source, const std::string& cible) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return;
  if (same_file(source, cible) || same_file(cible, data_file_path())) return;
  const std::uintmax_t taille = fs::file_size(source, ec);
  if (ec) return;
  std::ifstream entree(source, std::ios::binary);
  if (!entree) return;
  // Memory that runs out here is reported as for the rest of the run.
  std::string tampon(static_cast<std::size_t>(taille), '\0');
  entree.read(tampon.data(), static_cast<std::streamsize>(tampon.size()));
  if (!entree) return;
  entree.close();
  if (holds_bytes(cible, tampon)) return;
  std::ofstream sortie(cible, std::ios::binary | std::ios::trunc);
  if (!sortie) return;
  sortie.write(tampon.data(), static_cast<std::streamsize>(tampon.size()));
}

// The root, base name and folder of the data file name.
void derive_file_names(DriverContext& d) {
  const std::size_t longueur = text::length(d.NOM_FICHIER);
  d.GLO_RACINE_NOM_FICHIER = longueur > 4 ? text::cut(d.NOM_FICHIER, longueur - 4) : std::string();
  d.GLO_DOSSIER_FICHIER = folder_of(d.GLO_RACINE_NOM_FICHIER);
  d.GLO_NOM_BASE_FICHIER = d.GLO_RACINE_NOM_FICHIER.substr(d.GLO_DOSSIER_FICHIER.size());
  ProtocolContext& p = protocol();
  p.GLO_CHEMIN_SVG_RELATIF = "Svg_" + d.GLO_NOM_BASE_FICHIER + "/";
  p.GLO_CHEMIN_SVG = d.GLO_DOSSIER_FICHIER + p.GLO_CHEMIN_SVG_RELATIF;
}

// Empties the drawings folder of an earlier run, or makes it. A folder of
// that name is emptied in place, its own entry kept; a link of that name to
// a folder is deleted (not what it points to) and a folder made instead. It
// is left as it is when the data file itself lies inside it (through a
// link), so that the run never deletes its own data. Folders that cannot be
// emptied or made are not reported: the drawings say so when they are
// written.
void reset_drawings_folder(const DriverContext& d) {
  const fs::path dossier(d.GLO_DOSSIER_FICHIER + "Svg_" + d.GLO_NOM_BASE_FICHIER);
  std::error_code ec;
  const fs::file_status etat = fs::symlink_status(dossier, ec);
  if (!fs::exists(etat)) {
    fs::create_directory(dossier, ec);
    return;
  }
  // Anything else of that name (a file, a link to one) is not the run's own:
  // it is left untouched and the run refuses to go on.
  if (!fs::is_directory(dossier, ec)) {
    refuse_command_line("Le dossier des dessins ne peut être créé : un fichier porte déjà le nom " +
                            dossier.generic_string(),
                        "drawings folder name taken by a file");
  }
  if (lies_in_folder(data_file_path(), dossier)) return;
  if (fs::is_directory(etat)) {
    std::vector<fs::path> anciens;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
      anciens.push_back(it->path());
    for (const fs::path& ancien : anciens) fs::remove_all(ancien, ec);
  } else {
    fs::remove_all(dossier, ec);
    fs::create_directory(dossier, ec);
  }
}

// The resource folder beside the data file, and the copies of the note's
// style sheets and logos from beside the executable.
void prepare_resources(const DriverContext& d) {
  const std::string ressources = d.GLO_DOSSIER_FICHIER + std::string(kDossierRessources);
  std::error_code ec;
  if (!fs::is_directory(ressources, ec)) fs::create_directory(ressources, ec);

  const std::string source = d.GLO_DOSSIER_EXECUTABLE + std::string(kDossierRessources);
  if (!fs::is_directory(source, ec)) return;
  console().list({"dossier util_zentak trouvé à coté de l executable : copie des fichiers"});
  struct Copie {
    std::string_view source;
    std::string_view cible;
  };
  constexpr Copie kCopies[] = {
      {"util_zentak/KVO.png", "util_zentak/KVO.png"},
      {"util_zentak/logo_zentak_RUXEL.jpg", "util_zentak/logo_zentak_RUXEL.jpg"},
      {"default.css", "util_zentak/default.css"},
      {"print.css", "util_zentak/print.css"},
      {"ajout_dyn.css", "util_zentak/ajout_dyn.css"},
  };
  for (const Copie& c : kCopies)
    LOC_COPIE_FICHIER(d.GLO_DOSSIER_EXECUTABLE + std::string(c.source), d.GLO_DOSSIER_FICHIER + std::string(c.cible));
}

// The name an output file of the run is written under until the start-up
// has succeeded: its own name followed by ".tmp", in the same folder.
fs::path provisional_path(const fs::path& chemin) {
  fs::path provisoire = chemin;
  provisoire += ".tmp";
  return provisoire;
}

// Opens an output unit of the run under its provisional name (the file of
// the previous run stays until the start-up has succeeded); never on the
// data file, nor onto a folder.
bool open_output(int unite, const fs::path& chemin) {
  std::error_code ec;
  const fs::path provisoire = provisional_path(chemin);
  if (same_file(chemin, data_file_path()) || same_file(provisoire, data_file_path())) return false;
  if (fs::is_directory(chemin, ec)) return false;
  // Registered before the file exists, so that a run stopped by exhausted
  // memory while the file is being made still removes it.
  std::vector<DriverContext::FichierProvisoire>& provisoires = driver().fichiers_provisoires;
  provisoires.push_back({unite, provisoire, chemin});
  auto fichier = std::make_unique<FileChannel>(provisoire);
  if (!fichier->good()) {
    provisoires.pop_back();
    return false;
  }
  // The HTML note keeps its records as written.
  if (unite == UNIT_HTML_NOTE) {
    units().attach(unite, std::move(fichier));
  } else {
    // The error file and the text note blank the control characters that
    // the data may bring (a title with an escape sequence).
    units().attach(unite, std::make_unique<RecordChannel>(std::move(fichier), true));
  }
  return true;
}

// The data file on unit 50, then the error file, the text note and the HTML
// note; a file that cannot be opened ends the run.
void open_run_files(const DriverContext& d) {
  const fs::path donnees = data_file_path();
  std::error_code ec;
  if (fs::is_directory(donnees, ec) || !AND_OUVRIR_DONNEES(donnees)) {
    console().list({kMessageDonnees, d.NOM_FICHIER});
    stop_with_code_1("data file cannot be opened");
  }
  if (!open_output(UNIT_ERROR_FILE, d.GLO_RACINE_NOM_FICHIER + ".err")) {
    console().list({" ERREUR : ouverture du fichier des Erreurs impossible"});
    stop_with_code_1("error file cannot be opened");
  }
  if (!open_output(UNIT_TEXT_NOTE, d.GLO_RACINE_NOM_FICHIER + ".txt")) {
    constexpr std::string_view message = " ERREUR : ouverture du fichier NDC texte impossible";
    console().list({message});
    error_file().list({message});
    stop_with_code_1("text note cannot be opened");
  }
  if (!open_output(UNIT_HTML_NOTE, d.GLO_RACINE_NOM_FICHIER + ".html")) {
    constexpr std::string_view message = " ERREUR : ouverture du fichier NDC html impossible";
    console().list({message});
    error_file().list({message});
    stop_with_code_1("HTML note cannot be opened");
  }
}

// The message of an output file that cannot be written.
std::string_view open_failure_message(int unite) {
  if (unite == UNIT_ERROR_FILE) return " ERREUR : ouverture du fichier des Erreurs impossible";
  if (unite == UNIT_TEXT_NOTE) return " ERREUR : ouverture du fichier NDC texte impossible";
  return " ERREUR : ouverture du fichier NDC html impossible";
}

// Once the start-up has succeeded, the files of the run take their own
// names, replacing those of the previous run. One that cannot ends the run
// as a file that cannot be opened.
void commit_run_files(DriverContext& d) {
  std::vector<DriverContext::FichierProvisoire> fichiers;
  fichiers.swap(d.fichiers_provisoires);
  for (const DriverContext::FichierProvisoire& f : fichiers) {
    std::error_code ec;
    fs::rename(f.provisoire, f.definitif, ec);
    if (!ec) continue;
    fs::remove(f.provisoire, ec);
    const std::string_view message = open_failure_message(f.unite);
    console().list({message});
    if (f.unite != UNIT_ERROR_FILE) error_file().list({message});
    stop_with_code_1("output file cannot be written");
  }
}

// The design trace file beside the data file; one that cannot be opened (or
// that is the data file) stops the run through the engine's error report.
void open_trace(const DriverContext& d) {
  const std::string trace = d.GLO_RACINE_NOM_FICHIER + ".tra";
  SC2_STATUT statut;
  if (same_file(trace, data_file_path())) {
    statut = {ERR_FICHIER_TRACE, 0};
    ERR_TRAITER("SC2_Fixer_Trace_dimensionnement", statut);
    return;
  }
  SC2_FIXER_TRACE_DIMENSIONNEMENT(UNIT_TRACE, trace, true, true, statut);
}

// Start-up: the command line, the names, folders and files of the run, the
// reader's settings, the note head, the trace file and the summary.
void start_run(std::span<const std::string> arguments, DriverContext& d, bool& erreur) {
  d.GLO_VERSION = std::string(KVO_VERSION);
  erreur = false;
  KVO_EXECUTION(arguments, d.NOM_FICHIER, d.NOM_EXECUTABLE);
  console().list({"nom executable", d.NOM_EXECUTABLE});
  console().list({"nom_fichier", d.NOM_FICHIER});

  // The error file is not open yet: the report goes to the console only. A
  // name that long cannot make the run's file names, so the run ends here.
  KVO_ASSERT_COMMANDE(text::length(d.NOM_FICHIER) < kRefusedDataFileNameLength,
                      "Nom de fichier ou de repertoire trop long", erreur);
  if (erreur) stop_with_code_1("data file name too long");
  // Without a data file, or with a name that is not one, there is no output
  // of the run to prepare: no folder is deleted or made.
  if (d.NOM_FICHIER.empty()) {
    refuse_command_line("Aucun fichier de données. " + std::string(kUsage), "no data file");
  }
  if (!has_data_extension(d.NOM_FICHIER)) {
    refuse_command_line("Le nom du fichier de données doit finir par .kvo : " + d.NOM_FICHIER +
                            ". " + std::string(kUsage),
                        "data file name without .kvo");
  }

  derive_file_names(d);
  check_data_file_opens(d);
  UTL_02_DEFINIR_CHEMIN_FICHIER(d.GLO_DOSSIER_FICHIER);
  reset_drawings_folder(d);
  console().list({"dossier fichier entrée : ", d.GLO_DOSSIER_FICHIER});

  d.GLO_DOSSIER_EXECUTABLE = folder_of(d.NOM_EXECUTABLE);
  UTL_02_DEFINIR_CHEMIN_EXE(d.GLO_DOSSIER_EXECUTABLE);
  UTL_02_DEFINIR_CHEMIN_COMMANDE(d.NOM_EXECUTABLE);
  console().list({"dossier executable : ", d.GLO_DOSSIER_EXECUTABLE});
  prepare_resources(d);

  AND_INITIALISER_ANADON();
  AND_INITIALISER_VARIABLES();
  AND_REGLAGES_EXECUTION();
  open_run_files(d);

  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  KVO_EDITER_ENTETE_NDC();
  d.note_started = d.GLO_NDC_TEXTE || d.GLO_NDC_HTML;
  open_trace(d);
  KVO_RECAPITULATIF_INITIALISER(d.GLO_RECAPITULATIF);
  commit_run_files(d);
}

// The warnings that the reading kept for the note, as paragraphs of both
// notes while they are being written.
void write_note_warnings(const DriverContext& d) {
  const std::vector<std::string> avertissements = take_note_warnings();
  if (!d.note_started || d.note_finished) return;
  for (const std::string& avertissement : avertissements)
    UTL_02_ECRIRE_AVERTISSEMENT(avertissement);
}

// Runs one block, EDIT included: a value its computations could not compute
// (not finite) stops it with a command error, and the run goes no further
// than for any other error of a block.
template <class Bloc>
void run_guarded(bool& erreur, Bloc&& bloc) {
  try {
    bloc();
  } catch (const ValeurNonCalculable& e) {
    KVO_ERREUR_COMMANDE(e.what(), erreur);
  }
}

// Runs the routine of a block. A request that the block added to the
// results summary and could not finish, because the run stopped or the block
// reported an error, is marked interrupted there.
void run_block(DriverContext& d, BlockRoutine routine, bool& erreur) {
  KVO_RECAPITULATIF& recapitulatif = d.GLO_RECAPITULATIF;
  const std::int32_t demandes = KVO_RECAPITULATIF_NOMBRE_DEMANDES(recapitulatif);
  const auto interrompre = [&] {
    if (KVO_RECAPITULATIF_NOMBRE_DEMANDES(recapitulatif) > demandes) KVO_RECAPITULATIF_INTERROMPRE(recapitulatif);
  };
  BlockRun run{recapitulatif};
  try {
    run_guarded(erreur, [&] { routine(run, erreur); });
  } catch (...) {
    interrompre();
    throw;
  }
  if (erreur) interrompre();
}

// What a term of the data is to the check after the end of the data: the
// end of the data, a mere end of sentence, or something the data hold.
enum class SuiteDonnees { fin, rien, contenu };

SuiteDonnees nature_suite(int type) {
  if (type == TYPE_FIN_DONNEES) return SuiteDonnees::fin;
  if (type == TYPE_FIN_PHRASE || type == TYPE_FIN_FILE) return SuiteDonnees::rien;
  return SuiteDonnees::contenu;
}

// The line of the first thing other than blanks and comments that follows
// the word that ended the data (on that word's line or after it); none when
// only blanks and comments follow. Nothing more is read as data once the
// data ended, so the reader is used up here: first the rest of the word's
// sentence, then the terms analysed ahead of it, then the lexical units of
// the lines that follow, read without their echo (the lines after the end
// were never echoed).
std::optional<int> line_after_end_word(int ligne_mot) {
  ReaderState& r = reader();
  for (;;) {
    AND_CONSULTER(CLASSE_LISTE, LISTE_SORTIE, 0);
    if (r.AND_VAR_TYPE == TYPE_FIN_FILE) break;
    const SuiteDonnees suite = nature_suite(r.AND_VAR_TYPE);
    if (suite == SuiteDonnees::fin) return std::nullopt;
    if (suite == SuiteDonnees::contenu) return ligne_mot;
  }
  for (;;) {
    AND_LECTURE(CLASSE_FILE, 1, 1);
    if (r.AND_VAR_TYPE == TYPE_FIN_FILE) break;
    const SuiteDonnees suite = nature_suite(r.AND_VAR_TYPE);
    if (suite == SuiteDonnees::fin) return std::nullopt;
    if (suite == SuiteDonnees::contenu) return r.lex.numero_ligne;
  }
  r.s.LEX_UNITE_ECHO_LIGNES = 0;
  r.s.LEX_UNITE_ECHO_LIGNES_2 = 0;
  r.s.LEX_ECHO_LIGNES = false;
  for (;;) {
    // One unit at a time: the units already looked at are not kept.
    AND_INITIALISER_STRUCTURE(CLASSE_PREFILE, 1);
    AND_LECTURE(CLASSE_SOURCE, 1, 1);
    const SuiteDonnees suite = nature_suite(r.AND_VAR_TYPE);
    if (suite == SuiteDonnees::fin) return std::nullopt;
    if (suite == SuiteDonnees::contenu) return r.lex.numero_ligne;
  }
}

// FIN_ and any other word of its first 4 letters (FIN_DIME written twice,
// FIN_MATE after its block) end the data. What follows it is never read: the
// user is told so, on the console, in the error file and in the note, with
// the line of the word and of what follows.
void warn_unread_data(const std::string& mot, int ligne_mot) {
  const std::optional<int> suite = line_after_end_word(ligne_mot);
  if (!suite) return;
  const std::string message = " ATTENTION - ligne " + std::to_string(ligne_mot) + " : " + mot +
                              " termine les données ; la suite du fichier, dès la ligne " +
                              std::to_string(*suite) + ", n'est pas lue";
  report_line(message);
  queue_note_warning(message.substr(1));
}

// Whether the run's first error is a precision refusal ("... plus de
// 1E-03) ; ecrire ..."): the run then reads on only to weigh.
bool refus_de_precision_seul() {
  return refus_de_precision() > 0 && run_failure_reason().find("plus de 1E-03) ; ecrire") != std::string::npos;
}

// Reads, without a word, the terms of a block that weighs nothing up to its
// end word (FIN_ and the block's keyword, on its first 8 letters), keeping
// the names read (noms); false where the data end first or a term cannot
// be read.
bool passer_bloc(std::string_view mot_clef, std::vector<std::string>& noms) {
  const std::string fin = "FIN_" + std::string(text::trim_right(mot_clef.substr(0, 4)));
  for (;;) {
    bool erreur = false;
    AND_LIRE_TERME(erreur);
    const int type = reader().AND_VAR_TYPE;
    if (erreur || type == TYPE_FIN_DONNEES || type == TYPE_FIN_FILE) return false;
    if (type != TYPE_NOM) continue;
    const std::string_view terme = texte_terme();
    const std::string mot(text::trim_right(terme.substr(0, std::min<std::size_t>(8, terme.size()))));
    if (mot == fin) return true;
    if (mot == "FIN_") return false;
    noms.emplace_back(text::trim(terme));
  }
}

// A design block passed over (DIME <section> SOLL <set> ...): where single
// precision changed what its design prints (the section's coordinates past
// their own rounding, a set's efforts at the section past theirs), the
// design's own warning is said for each set, with its remedy, as the design
// would say it once made.
void peser_dimensionnement(const std::vector<std::string>& noms) {
  if (noms.empty()) return;
  const std::string& section = noms.front();
  const SectionEcrite* ecrite = section_ecrite(section);
  const bool coordonnees = ecrite != nullptr && ecrite->deplacee() && ecrite->deplacee_au_dela_de_son_arrondi();
  for (std::size_t i = 1; i + 1 < noms.size(); ++i) {
    if (!same_keyword(noms[i], "SOLL")) continue;
    const std::string& nom = noms[i + 1];
    const EffortsGardes* gardes = efforts_gardes(section, nom);
    const bool efforts = gardes != nullptr && gardes->change;
    if (!coordonnees && !efforts) continue;
    const std::string message = message_dimensionnement_arrondi(section, nom, coordonnees, efforts);
    KVO_MESSAGE_AVERTISSEMENT(message);
    queue_note_warning("ATTENTION :" + message);
  }
}

// After a precision refusal: the rest of the data is read only to weigh,
// without its echo. The sections, the sets and the CISA blocks are read
// and weigh their numbers as they do (a block computes nothing once
// pesee_seule() holds: a section is read and checked, a set read, a CISA
// block's efforts weighed); the justifications, designs, interaction
// diagrams and materials are passed over to their end word, a design
// saying what single precision changes in it, an edition read and not
// made. Any other word, the end of the data, or an error that is not a
// precision refusal ends the reading; the run then stops as refused, every
// number to write with D named.
void peser_la_suite(DriverContext& d) {
  commencer_pesee_seule();
  AND_GESTION_ECHO_DONNEES_ANALYSEES(true);
  std::string mot_clef;
  for (;;) {
    bool erreur = false;
    AND_LIRE_DEB_NOM(mot_clef, static_cast<int>(kKeywordLetters), erreur);
    if (erreur || same_keyword(mot_clef, "FIN_")) break;
    if (same_keyword(mot_clef, "SECT") || same_keyword(mot_clef, "SOLL") || same_keyword(mot_clef, "CISA")) {
      const BlockRoutine routine = find_block_routine(mot_clef);
      if (!routine) break;
      const std::int32_t refus = refus_de_precision();
      BlockRun run{d.GLO_RECAPITULATIF};
      run_guarded(erreur, [&] { routine(run, erreur); });
      if (erreur && refus_de_precision() == refus) break;
    } else if (same_keyword(mot_clef, "JUST") || same_keyword(mot_clef, "DIME") || same_keyword(mot_clef, "INTE") ||
               same_keyword(mot_clef, "MATE")) {
      std::vector<std::string> noms;
      if (!passer_bloc(mot_clef, noms)) break;
      if (same_keyword(mot_clef, "DIME")) peser_dimensionnement(noms);
    } else if (same_keyword(mot_clef, "EDIT")) {
      // EDIT SOLL alone, EDIT SECT and EDIT MATE with their name: nothing
      // is edited.
      std::string objet;
      AND_LIRE_DEB_NOM(objet, static_cast<int>(kKeywordLetters), erreur);
      if (erreur) break;
      if (same_keyword(objet, "SOLL")) continue;
      if (!same_keyword(objet, "SECT") && !same_keyword(objet, "MATE")) break;
      std::string nom;
      AND_LIRE_NOM(nom, 32, erreur);
      if (erreur) break;
    } else {
      break;
    }
  }
}

// The blocks, each opened by its keyword (first 4 letters), up to FIN_ or to
// the first block that reports an error. TITR, OPTI and EDIT are the
// driver's own; every other keyword goes to the routine of the block table,
// and one that has none is incorrect in this context.
void read_blocks(DriverContext& d, bool& erreur) {
  bool materiau_vu = false;
  std::string mot_clef;
  for (;;) {
    d.activite = "pendant la lecture des donnees";
    AND_LIRE_DEB_NOM(mot_clef, static_cast<int>(kKeywordLetters), erreur);
    write_note_warnings(d);
    if (erreur) return;
    d.activite = "pendant le bloc " + std::string(text::trim_right(mot_clef)) + " de la ligne " +
                 std::to_string(reader().lex.numero_ligne);
    if (same_keyword(mot_clef, "FIN_")) {
      warn_unread_data(std::string(texte_terme()), reader().lex.numero_ligne);
      return;
    }
    if (same_keyword(mot_clef, "EDIT")) {
      run_guarded(erreur, [&] { KVO_EDITER(erreur); });
    } else if (same_keyword(mot_clef, "OPTI")) {
      // The materials read the options while they are decoded.
      if (materiau_vu) KVO_ATTRIBUT_INCORRECT("OPTI", erreur);
      if (!erreur) KVO_DECODER_OPTIONS(erreur);
    } else if (same_keyword(mot_clef, "TITR")) {
      KVO_DECODER_TITRE(d.title, erreur);
      if (!erreur) {
        // Written first: the summary's link leads to this title.
        UTL_02_ECRIRE_TITRE(d.title, 1);
        KVO_RECAPITULATIF_ADD_TITRE(d.title, d.GLO_RECAPITULATIF);
      }
    } else {
      // The mark holds even when the material block then fails.
      if (same_keyword(mot_clef, "MATE")) materiau_vu = true;
      if (const BlockRoutine routine = find_block_routine(mot_clef)) {
        run_block(d, routine, erreur);
      } else {
        KVO_ATTRIBUT_INCORRECT(mot_clef, erreur);
      }
    }
    if (erreur) {
      // A precision refusal names every number of the study to write with D
      // before the run stops.
      if (refus_de_precision_seul()) peser_la_suite(d);
      return;
    }
  }
}

}  // namespace

void KVO_LIRE_DONNEES(bool& erreur) {
  DriverContext& d = driver();
  std::string mot_clef;
  AND_LIRE_DEB_NOM(mot_clef, 4, erreur);
  if (erreur) return;
  if (mot_clef == "KVO ") {
    read_blocks(d, erreur);
  } else {
    // Nothing can be computed from such a file: the run ends as failed.
    constexpr std::string_view message = " ERREUR : Le fichier doit commencer par KVO";
    report_list({message});
    note_run_failure(message);
    erreur = true;
  }
}

namespace {

// The reason of a run that ends after data errors, when none was kept.
constexpr std::string_view kArretDonnees = "erreur dans les données";

// The reason that the notes give for a stop with stop code: the run's
// first error, or else the stop's own text.
std::string stop_reason(std::string_view arret) {
  const std::string& premiere = run_failure_reason();
  return premiere.empty() ? std::string(arret) : premiere;
}

// The results summary of what the run did, once: a stop raised while it is
// written does not begin it again.
void write_summary(DriverContext& d) {
  if (d.summary_begun) return;
  d.summary_begun = true;
  bool erreur_recapitulatif = false;
  KVO_IMPRIMER_RECAPITULATIF(d.GLO_RECAPITULATIF, erreur_recapitulatif);
  if (!erreur_recapitulatif) KVO_FINALISER_RECAPITULATIF(d.GLO_RECAPITULATIF);
}

// The notes' line that says the run stopped early and why, after the
// warnings still kept for the note.
void write_stop_line(std::string_view raison) {
  write_note_warnings(driver());
  UTL_02_ECRIRE_NOTE("ARRET PREMATURE DE KVO : note interrompue (" + std::string(raison) + ")");
}

// The summary, menu bar and closing tags of both notes.
void finalise_notes(DriverContext& d) {
  UTL_02_FINALISER("");
  d.note_finished = true;
}

// The end-of-run lines, the summary and the end of both notes; stop code
// "1" when a block or the first word reported an error.
int end_run(DriverContext& d, bool erreur) {
  d.activite = "pendant l ecriture de la fin des notes";
  console().list({"FIN DE L EXECUTION"});
  if (!erreur) {
    error_file().list({});
    error_file().list({});
    error_file().list({"Execution de Kvo terminee"});
  }
  // A block that failed may have left a list or a record open.
  if (erreur && d.note_started) close_open_note_blocks();
  write_note_warnings(d);
  if (d.GLO_NDC_TEXTE || d.GLO_NDC_HTML) {
    write_summary(d);
    // A failed run says so on the last visible line, after the summary of
    // what was done.
    if (erreur) write_stop_line(stop_reason(kArretDonnees));
    finalise_notes(d);
  }
  if (erreur) stop_with_code_1(stop_reason(kArretDonnees));
  return EXIT_NORMAL;
}

}  // namespace

void KVO_EXECUTION(std::span<const std::string> arguments, std::string& nom_fichier, std::string& nom_executable) {
  nom_executable = command_line_path(argument_at(arguments, 0), kExecutableNameWidth);
  // The executable is the running program's own file, wherever argument 0
  // names it from: through the search path (no folder in it) or through a
  // symbolic link (a program installed as a link in a folder of the search
  // path), its resources lie beside the file itself. Argument 0 that leads
  // to no file stays as it is.
  const std::string reel = real_executable_path(nom_executable);
  if (!reel.empty()) nom_executable = command_line_path(reel, kExecutableNameWidth);
  nom_fichier = command_line_path(argument_at(arguments, 1), kDataFileNameWidth);
  if (nom_fichier == "-v") {
    console().line(driver().GLO_VERSION);
    nom_fichier = command_line_path(argument_at(arguments, 2), kDataFileNameWidth);
    if (nom_fichier.empty()) throw RunStop(EXIT_NORMAL, "version only");
  }
}

void KVO_EDITER_ENTETE_NDC() {
  const DriverContext& d = driver();
  const std::string version = text::fixed(d.GLO_VERSION, 6);
  console().list({"Version de KVO : ", version});
  const std::string logiciel = text::fixed(" version " + version, 20);
  if (!d.GLO_NDC_TEXTE && !d.GLO_NDC_HTML) return;
  NoteWriterOptions options;
  options.unite_txt = UNIT_TEXT_NOTE;
  options.unite_html = UNIT_HTML_NOTE;
  options.sortie_txt = d.GLO_NDC_TEXTE;
  options.sortie_html = d.GLO_NDC_HTML;
  options.code_logiciel = 5;
  options.numerotation_titres = true;
  options.sommaire_statique = false;
  options.sommaire_dynamique = true;
  options.niveau_max_sommaire = 10;
  options.langue = "fr";
  UTL_02_INITIALISER(options);
  TextesEntete textes;
  textes.titre = "Calcul KVO" + std::string(text::trim_right(logiciel));
  textes.sous_titre = "Note de calcul";
  UTL_02_ECRIRE_ENTETE(1, &units().unit(UNIT_TEXT_NOTE), &units().unit(UNIT_HTML_NOTE), textes);
  UTL_02_ECRIRE_TITRE("KVO - Note de calcul", 1);
}

namespace {

// Runs one part of the end of the notes after a stop: a failure in it (a
// second stop, memory exhausted again) leaves that part as far as it went,
// closes what it left open, and the next parts are still written; the
// first stop's status and reason stand.
template <class Partie>
void partie_de_fin(Partie&& partie) {
  try {
    partie();
  } catch (...) {
    try {
      close_open_note_blocks();
    } catch (...) {
    }
  }
}

}  // namespace

void close_notes_after_stop(std::string_view pourquoi, int statut) {
  DriverContext& d = driver();
  if (!d.note_started || d.note_finished) return;
  // What the stop left open is closed, so that the summary and the stop line
  // stand at the outer level of the note, as after a data error at the end
  // of a block.
  close_open_note_blocks();
  // An abnormal stop names its own cause, which an earlier error may have
  // led to but does not explain; so do data cut short, whose last read
  // reported only the end it met.
  const bool cause_propre =
      statut == EXIT_ABNORMAL || statut == EXIT_MEMORY || pourquoi == FIN_PREMATUREE_DONNEES;
  // The reason is made before the summary, which may use up what memory is
  // left.
  const std::string raison = cause_propre ? std::string(pourquoi) : stop_reason(pourquoi);
  partie_de_fin([&] { write_note_warnings(d); });
  // A stop while the summary is written leaves it as far as it went.
  partie_de_fin([&] { write_summary(d); });
  partie_de_fin([&] { write_stop_line(raison); });
  // An end of the notes that the stop interrupted goes on after the part it
  // was writing.
  partie_de_fin([&] { finalise_notes(d); });
}

int KVO_PRINCIPAL(std::span<const std::string> arguments) {
  DriverContext& d = driver();
  bool ERREUR_EXECUTION = false;
  start_run(arguments, d, ERREUR_EXECUTION);
  KVO_LIRE_DONNEES(ERREUR_EXECUTION);
  return end_run(d, ERREUR_EXECUTION);
}

namespace {

// Ends the notes after a stop; a failure while doing so leaves them as they
// are, the stop's own status stands.
void close_notes(std::string_view pourquoi, int statut) noexcept {
  try {
    close_notes_after_stop(pourquoi, statut);
  } catch (...) {
  }
}

}  // namespace

std::string memory_exhaustion_reason() { return "memoire insuffisante " + driver().activite; }

void report_memory_exhaustion() noexcept {
  // The memory set aside at the start makes room for the report and the end
  // of the notes, whatever the run still holds.
  release_stop_memory();
  try {
    const std::string raison = memory_exhaustion_reason();
    // The report stands on a line of its own, after a record that the
    // exhaustion left open (the echo of a data line).
    for (Channel* canal : {&console(), &error_file()})
      if (canal->record_open()) canal->line();
    report_line(" ERREUR : " + raison);
    close_notes(raison, EXIT_MEMORY);
  } catch (...) {
    // Not even the report fits: the status alone says it.
  }
}

namespace {

// After a run that stopped before its start-up succeeded: the error file,
// when it holds the report, and the notes that were ended take their
// names; what is empty or not ended is removed, and the previous run's file
// stays.
void settle_run_files() noexcept {
  DriverContext& d = driver();
  std::vector<DriverContext::FichierProvisoire> fichiers;
  fichiers.swap(d.fichiers_provisoires);
  for (const DriverContext::FichierProvisoire& f : fichiers) {
    std::error_code ec;
    if (f.unite == UNIT_ERROR_FILE || d.note_finished) {
      try {
        units().unit(f.unite).flush();
      } catch (...) {
      }
      const std::uintmax_t taille = fs::file_size(f.provisoire, ec);
      if (!ec && taille > 0) {
        fs::rename(f.provisoire, f.definitif, ec);
        if (!ec) continue;
      }
    }
    fs::remove(f.provisoire, ec);
  }
}

}  // namespace

int run_program(std::span<const std::string> arguments) {
  int status = EXIT_NORMAL;
  try {
    reserve_stop_memory();
    status = KVO_PRINCIPAL(arguments);
  } catch (const RunStop& stop) {
    status = stop.status();
    close_notes(stop.what(), status);
  } catch (const std::bad_alloc&) {
    status = EXIT_MEMORY;
    report_memory_exhaustion();
  } catch (const std::exception& e) {
    // Any other failure of the platform (files, containers) is reported as
    // a broken invariant and must not look like success.
    status = EXIT_ABNORMAL;
    try {
      report_list({e.what()});
      report_list({ARRET_GESTIONNAIRE});
    } catch (...) {
    }
    close_notes(e.what(), status);
  }
  settle_run_files();
  release_stop_memory();
  return status;
}

}  // namespace kvo
