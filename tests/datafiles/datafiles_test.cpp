// Runs the program on every data-file case: each tests/data/<case>.kvo and
// tests/data/fuzz/<case>.kvo with its expectation file <case>.expect (format
// in tests/data/README.md), each examples/guide/<name>.kvo (the examples of
// the user's guide) with its own .expect, and each examples/<name>.kvo,
// whose expectation is its own .expect file when it has one, and otherwise
// a normal end with the head of the note.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "datafiles/note_numbers.h"
#include "datafiles/note_paragraphs.h"
#include "support/drawing_text_checks.h"
#include "support/note_html_checks.h"
#include "support/run_support.h"

namespace kvo::testing::datafiles_test {
namespace {

namespace fs = std::filesystem;

// One check of an expectation file.
struct Check {
  std::string where;  // console, err, txt, html, file, svg, svg-text, bytes-max
  bool line = false;  // the whole line, not a fragment
  bool absent = false;
  std::string text;
  int source_line = 0;
  std::uintmax_t max_bytes = 0;  // bytes-max: the most the file may hold
  std::string svg_text = {};     // svg-text: the text the drawing's texts hold
};

// A case: the data file and what its run must give.
struct DataCase {
  std::string name;  // the test's name
  fs::path data;     // the .kvo file
  fs::path expect;   // the expectation file (empty: the examples' default)
};

struct Expectation {
  bool has_status = false;
  int status = 0;
  bool has_args = false;
  std::vector<std::string> args;
  bool drawings_unwritable = false;
  // The order of the case's efforts, when they are declared tiny: figures
  // that follow them down are values, not rounding residues.
  double efforts_scale = 1.0;
  std::vector<Check> checks;
  std::vector<std::string> errors;  // faults of the expectation file itself
};

// The text of a check with \n (line end) and \\ (backslash) replaced.
std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
      out += s[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string> split_blanks(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

Expectation read_expectation(const fs::path& file) {
  Expectation e;
  std::ifstream in(file);
  if (!in) {
    e.errors.push_back("cannot read " + file.string());
    return e;
  }
  int number = 0;
  for (std::string l; std::getline(in, l);) {
    ++number;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.empty() || l[0] == '#') continue;
    const std::size_t colon = l.find(':');
    if (colon == std::string::npos) {
      e.errors.push_back("line " + std::to_string(number) + ": no ':'");
      continue;
    }
    std::string key = l.substr(0, colon);
    // The value starts after the colon and the one blank that follows it.
    std::string value = l.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    if (key == "status") {
      e.has_status = true;
      e.status = std::atoi(value.c_str());
      continue;
    }
    if (key == "drawings") {
      if (value == "unwritable")
        e.drawings_unwritable = true;
      else
        e.errors.push_back("line " + std::to_string(number) + ": 'drawings:' takes 'unwritable'");
      continue;
    }
    if (key == "efforts-scale") {
      char* end = nullptr;
      const double scale = std::strtod(value.c_str(), &end);
      if (value.empty() || end == nullptr || *end != '\0' || !(scale > 0.0) || !(scale < 1.0))
        e.errors.push_back("line " + std::to_string(number) + ": 'efforts-scale:' takes a number above 0 and below 1");
      else
        e.efforts_scale = scale;
      continue;
    }
    if (key == "args") {
      e.has_args = true;
      e.args = split_blanks(value);
      continue;
    }
    Check c;
    c.source_line = number;
    // bytes-max: <file> <n>: the file exists and holds at most n bytes.
    if (key == "bytes-max") {
      const std::vector<std::string> words = split_blanks(value);
      if (words.size() != 2 || words[1].find_first_not_of("0123456789") != std::string::npos) {
        e.errors.push_back("line " + std::to_string(number) + ": 'bytes-max:' takes a file and a number of bytes");
        continue;
      }
      c.where = key;
      c.text = words[0];
      c.max_bytes = std::stoull(words[1]);
      e.checks.push_back(c);
      continue;
    }
    if (!key.empty() && key.back() == '!') {
      c.absent = true;
      key.pop_back();
    }
    // svg-text: <drawing> <text>: one text element of the drawing is the text.
    if (key == "svg-text") {
      const std::size_t blank = value.find(' ');
      if (blank == std::string::npos || blank + 1 >= value.size()) {
        e.errors.push_back("line " + std::to_string(number) + ": 'svg-text:' takes a drawing and a text");
        continue;
      }
      c.where = key;
      c.text = value.substr(0, blank);
      c.svg_text = value.substr(blank + 1);
      e.checks.push_back(c);
      continue;
    }
    if (key.size() > 5 && key.compare(key.size() - 5, 5, "-line") == 0) {
      c.line = true;
      key.resize(key.size() - 5);
    }
    const bool text_key = key == "console" || key == "err" || key == "txt" || key == "html";
    const bool file_key = key == "file" || key == "svg";
    if (!text_key && !file_key) {
      e.errors.push_back("line " + std::to_string(number) + ": unknown key '" + l.substr(0, colon) + "'");
      continue;
    }
    if (file_key && (c.line || (key == "svg" && c.absent))) {
      e.errors.push_back("line " + std::to_string(number) + ": '" + l.substr(0, colon) + "' is not a check");
      continue;
    }
    c.where = key;
    c.text = text_key ? unescape(value) : value;
    e.checks.push_back(c);
  }
  if (!e.has_status) e.errors.push_back("no 'status:' line");
  return e;
}

// What an example must give when it has no expectation file of its own.
Expectation example_expectation() {
  Expectation e;
  e.has_status = true;
  e.status = 0;
  e.checks = {{"html", false, false, "<h1>Calcul KVO version ", 0},
              {"html", false, false, "<h2 id='1'>1. KVO - Note de calcul</h2>", 0},
              {"txt", false, false, "1. KVO - Note de calcul", 0},
              {"err", false, false, "Execution de Kvo terminee", 0}};
  return e;
}

// The note's style sheet, read once per process.
const std::string& style_sheet() {
  static const std::string css = [] {
    std::ifstream f(fs::path(KVO_SOURCE_DIR) / "resources/files/default.css", std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }();
  return css;
}

// Asked once per process: each drawing and note of a case is checked with it.
bool has_xmllint() {
  static const bool present = std::system("command -v xmllint >/dev/null 2>&1") == 0;
  return present;
}

// xmllint's HTML parser knows HTML 4 only: it reports the note's folding
// blocks (<details>, <summary>) as invalid tags although browsers render
// them. Those reports, each followed by its source line and caret, are
// dropped; every other report is kept.
std::string html5_reports_dropped(const std::string& output) {
  std::istringstream in(output);
  std::string kept;
  std::string line;
  int skip = 0;
  while (std::getline(in, line)) {
    if (skip > 0) {
      --skip;
      continue;
    }
    if (line.find("HTML parser error : Tag details invalid") != std::string::npos ||
        line.find("HTML parser error : Tag summary invalid") != std::string::npos) {
      skip = 2;
      continue;
    }
    kept += line + "\n";
  }
  return kept;
}

// Runs xmllint with the options on the file: true when it reports nothing.
bool xmllint_clean(const std::string& options, const fs::path& file, std::string& why) {
  const std::string command = "xmllint " + options + " --noout '" + file.string() + "' 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    why = "xmllint cannot be started";
    return false;
  }
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  why = html5_reports_dropped(output);
  return status == 0 && why.empty();
}

// True when the drawing is well-formed XML: checked by xmllint when the
// machine has it, otherwise by its first and last elements.
bool well_formed_svg(const fs::path& file, const std::string& content, std::string& why) {
  if (has_xmllint()) return xmllint_clean("", file, why);
  const std::size_t end = content.find_last_not_of(" \n");
  why = "no <svg ...> ... </svg>";
  return content.find("<svg") != std::string::npos && end != std::string::npos && end >= 5 &&
         content.compare(end - 5, 6, "</svg>") == 0;
}

// A code point that XML refuses even as a reference, and that no text file
// of the run may hold: C0 controls but tab, line feed and carriage return,
// DEL and the C1 controls, surrogates, non-characters, values past U+10FFFF.
bool refused_code_point(std::uint32_t c) {
  if (c < 0x20) return c != 0x9 && c != 0xA && c != 0xD;
  return (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFDD0 && c <= 0xFDEF) ||
         (c & 0xFFFE) == 0xFFFE || c > 0x10FFFF;
}

// The first line of a text file of the run (console, error file, text note)
// that is not well-formed UTF-8 or holds a C1 control, a non-character or a
// surrogate, with the byte offset in the line; empty when none. C0 controls
// are the other check's.
std::string line_not_writable_utf8(const std::string& texte) {
  std::istringstream in(texte);
  for (std::string l; std::getline(in, l);) {
    for (std::size_t i = 0; i < l.size();) {
      const auto b = static_cast<unsigned char>(l[i]);
      if (b < 0x80) {
        ++i;
        continue;
      }
      const std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
      std::uint32_t c = n == 4 ? (b & 0x07u) : n == 3 ? (b & 0x0Fu) : (b & 0x1Fu);
      bool ok = n > 0 && b <= 0xF4 && i + n <= l.size();
      for (std::size_t k = 1; ok && k < n; ++k) {
        const auto d = static_cast<unsigned char>(l[i + k]);
        ok = (d & 0xC0u) == 0x80u;
        c = (c << 6) | (d & 0x3Fu);
      }
      // Overlong forms are refused with the rest.
      ok = ok && !(n == 3 && c < 0x800) && !(n == 4 && c < 0x10000) && !refused_code_point(c);
      if (!ok) return "byte " + std::to_string(i) + ": " + l;
      i += n;
    }
  }
  return {};
}

// The first character reference of the HTML note that names a code point
// XML refuses ("invalid xmlChar value" to an XML or HTML parser); empty when
// none does.
std::string refused_reference(const std::string& html) {
  for (std::size_t i = html.find("&#"); i != std::string::npos; i = html.find("&#", i + 2)) {
    const bool hexa = i + 2 < html.size() && (html[i + 2] == 'x' || html[i + 2] == 'X');
    const std::size_t debut = i + (hexa ? 3 : 2);
    const std::size_t fin = html.find(';', debut);
    if (fin == std::string::npos || fin == debut || fin - debut > 8) return html.substr(i, 12);
    std::uint64_t c = 0;
    for (std::size_t k = debut; k < fin; ++k) {
      const char d = html[k];
      const int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                    : hexa && std::isxdigit(static_cast<unsigned char>(d)) ? std::tolower(d) - 'a' + 10
                                                                             : -1;
      if (v < 0) return html.substr(i, fin + 1 - i);
      c = c * (hexa ? 16 : 10) + static_cast<std::uint64_t>(v);
    }
    if (c > 0x10FFFF || refused_code_point(static_cast<std::uint32_t>(c))) return html.substr(i, fin + 1 - i);
  }
  return {};
}

std::vector<DataCase> cases_in(const fs::path& folder, const std::string& prefix, bool expectation_required) {
  std::vector<DataCase> out;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".kvo") continue;
    DataCase c;
    c.data = entry.path();
    fs::path expect = entry.path();
    expect.replace_extension(".expect");
    // A case without its expectation file is reported by its test.
    if (expectation_required || fs::exists(expect)) c.expect = expect;
    c.name = prefix + entry.path().stem().string();
    for (char& ch : c.name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const DataCase& a, const DataCase& b) { return a.name < b.name; });
  return out;
}

std::vector<DataCase> all_cases() {
  std::vector<DataCase> out = cases_in(KVO_TEST_DATA_DIR, "", true);
  // The minimised findings of the whole-run fuzzing, each with its expectation.
  const std::vector<DataCase> findings = cases_in(fs::path(KVO_TEST_DATA_DIR) / "fuzz", "fuzz_", true);
  out.insert(out.end(), findings.begin(), findings.end());
  const std::vector<DataCase> examples = cases_in(fs::path(KVO_SOURCE_DIR) / "examples", "example_", false);
  out.insert(out.end(), examples.begin(), examples.end());
  // The examples of the user's guide, each with the expectation that keeps
  // the guide true to the program.
  const std::vector<DataCase> guide = cases_in(fs::path(KVO_SOURCE_DIR) / "examples" / "guide", "guide_", true);
  out.insert(out.end(), guide.begin(), guide.end());
  return out;
}

// Starts the unprivileged user in a child process: true when that user can
// run the program and write into the folder.
bool personne_atteint(const fs::path& programme, const fs::path& dossier) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kPersonne) != 0 || ::setuid(kPersonne) != 0) ::_exit(2);
    const bool atteint =
        ::access(programme.c_str(), X_OK) == 0 && ::access(dossier.c_str(), W_OK | X_OK) == 0;
    ::_exit(atteint ? 0 : 1);
  }
  int etat = 0;
  return pid > 0 && ::waitpid(pid, &etat, 0) == pid && WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

// A copy of the program and of the resources it looks for beside itself (the
// whole folder of the executable), in a folder of the case that every user
// may read and enter. The build folder of a clone made in a folder of mode
// 0700 (what mktemp -d and /root give) is out of the unprivileged user's
// reach; the case's own folder, under the temporary folder, is not.
fs::path copie_du_programme(const DossierEssai& folder) {
  const fs::path racine = folder.chemin().parent_path();
  const fs::path copie = racine / "programme";
  fs::copy(fs::path(KVO_EXE).parent_path(), copie, fs::copy_options::recursive);
  const fs::perms lecture = fs::perms::others_read | fs::perms::others_exec | fs::perms::group_read |
                            fs::perms::group_exec;
  for (const fs::path& dossier : {racine, copie}) fs::permissions(dossier, lecture, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(copie))
    fs::permissions(entry.path(), entry.is_directory() ? lecture : fs::perms::others_read | fs::perms::group_read,
                    fs::perm_options::add);
  const fs::path programme = copie / fs::path(KVO_EXE).filename();
  fs::permissions(programme, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
  return programme;
}

// Whether the case, as written about the data origin, must run without a
// word of single precision: every case and example but the fuzzing's
// findings, those whose expectation is about single precision (it says
// "simple precision") and those drawn far from the origin on purpose (the
// name says loin or eloign, and not origine).
bool muet_a_l_origine(const DataCase& c) {
  if (c.name.rfind("fuzz_", 0) == 0) return false;
  const std::string nom = c.data.stem().string();
  if (nom.find("origine") == std::string::npos &&
      (nom.find("loin") != std::string::npos || nom.find("eloign") != std::string::npos))
    return false;
  if (c.expect.empty()) return true;
  std::ifstream in(c.expect, std::ios::binary);
  std::ostringstream attendu;
  attendu << in.rdbuf();
  return attendu.str().find("simple precision") == std::string::npos;
}

class DataFile : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataFile, Runs) {
  const DataCase& c = GetParam();
  const Expectation e = c.expect.empty() ? example_expectation() : read_expectation(c.expect);
  for (const std::string& error : e.errors) ADD_FAILURE() << c.expect.string() << ": " << error;
  if (!e.errors.empty()) return;

  DossierEssai folder;
  const std::string data_name = c.data.filename().string();
  std::ifstream in(c.data, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  folder.ecrire(data_name, content.str());
  const std::string root = c.data.stem().string();
  if (e.drawings_unwritable) folder.interdire_ecriture("Svg_" + root);

  std::vector<std::string> args = e.has_args ? e.args : std::vector<std::string>{data_name};
  for (std::string& a : args)
    if (a == "{data}") a = data_name;
  ResultatExecution r;
  if (e.drawings_unwritable && ::geteuid() == 0) {
    // Run as the unprivileged user, from a copy of the program it can reach.
    const fs::path programme = copie_du_programme(folder);
    if (!personne_atteint(programme, folder.chemin()))
      GTEST_SKIP() << "the user nobody (uid " << kPersonne << "), as whom root runs a case with an unwritable "
                   << "drawings folder, cannot reach " << folder.chemin() << " under the temporary folder "
                   << fs::temp_directory_path() << ": give TMPDIR a folder every user may enter";
    r = folder.executer(args, programme.string(), programme);
  } else {
    r = folder.executer(args);
  }
  EXPECT_EQ(r.statut, e.status) << r.console;

  for (const Check& check : e.checks) {
    const std::string at = c.expect.string() + ":" + std::to_string(check.source_line) + " ";
    if (check.where == "bytes-max") {
      std::error_code ec;
      const std::uintmax_t size = fs::file_size(folder.chemin() / check.text, ec);
      EXPECT_FALSE(ec) << at << check.text << " missing";
      if (!ec) {
        EXPECT_LE(size, check.max_bytes) << at << check.text;
      }
      continue;
    }
    if (check.where == "svg-text") {
      const std::vector<BoiteTexte> textes = boites_textes_dessin(folder.lire(check.text));
      const bool found = std::any_of(textes.begin(), textes.end(),
                                     [&check](const BoiteTexte& b) { return b.texte == check.svg_text; });
      EXPECT_EQ(found, !check.absent) << at << check.text << (check.absent ? " must not hold the text \"" : " must hold the text \"")
                                      << check.svg_text << '"';
      continue;
    }
    if (check.where == "file" || check.where == "svg") {
      const bool exists = folder.existe(check.text);
      EXPECT_EQ(exists, !check.absent) << at << check.text;
      if (check.where == "svg" && exists) {
        std::string why;
        EXPECT_TRUE(well_formed_svg(folder.chemin() / check.text, folder.lire(check.text), why))
            << at << check.text << ": " << why;
      }
      continue;
    }
    const std::string text = check.where == "console" ? r.console : folder.lire(root + "." + check.where);
    const bool found = check.line ? contient_ligne(text, check.text) : text.find(check.text) != std::string::npos;
    EXPECT_EQ(found, !check.absent) << at << (check.absent ? "must not hold: " : "must hold: ") << '"'
                                    << check.text << '"' << "\n--- " << check.where << ":\n"
                                    << text;
  }

  // Whatever the case, the records of the console, the error file and the
  // text note carry no trailing blanks, the text note no control character,
  // and the HTML note is valid.
  EXPECT_EQ(ligne_avec_blanc_final(r.console), "") << "console";
  for (const std::string ext : {".err", ".txt"})
    EXPECT_EQ(ligne_avec_blanc_final(folder.lire(root + ext)), "") << root << ext;
  EXPECT_EQ(ligne_avec_controle(folder.lire(root + ".txt")), "") << root << ".txt";
  // Whatever the data hold, the text files are UTF-8 that any reader takes,
  // and the HTML note names no character that XML refuses.
  EXPECT_EQ(line_not_writable_utf8(r.console), "") << "console";
  for (const std::string ext : {".err", ".txt"})
    EXPECT_EQ(line_not_writable_utf8(folder.lire(root + ext)), "") << root << ext;
  if (folder.existe(root + ".html")) {
    EXPECT_EQ(refused_reference(folder.lire(root + ".html")), "") << root << ".html";
  }
  if (folder.existe(root + ".html") && has_xmllint()) {
    std::string why;
    EXPECT_TRUE(xmllint_clean("--html", folder.chemin() / (root + ".html"), why)) << root << ".html:\n" << why;
  }
  // The HTML note as a browser without an emoji font reads it: verdict
  // marks in coloured elements, no field of asterisks, valid links.
  if (folder.existe(root + ".html")) {
    for (const std::string& fault : fautes_note_html(c.name, folder.lire(root + ".html"), style_sheet()))
      ADD_FAILURE() << root << ".html: " << fault;
  }

  // A case written about the origin: no precision warning anywhere, since
  // single precision moved nothing that a reader would see.
  if (muet_a_l_origine(c)) {
    EXPECT_EQ(r.console.find("simple precision"), std::string::npos) << "console:\n" << r.console;
    for (const std::string ext : {".err", ".txt", ".html"}) {
      const std::string sortie = folder.existe(root + ext) ? folder.lire(root + ext) : std::string();
      const std::size_t at = sortie.find("simple precision");
      EXPECT_EQ(at, std::string::npos) << root << ext << ": a precision warning at the origin: "
                                       << (at == std::string::npos ? std::string() : sortie.substr(at > 200 ? at - 200 : 0, 400));
    }
  }

  // The numbers of both notes: no rounding residue (at the order of the
  // case's efforts when it declares them tiny), no zero with a sign.
  for (const std::string ext : {".txt", ".html"})
    for (const std::string& fault : fautes_nombres_note(folder.lire(root + ext), e.efforts_scale))
      ADD_FAILURE() << root << ext << ": " << fault;

  // The same words in both notes: every paragraph of the HTML note whole,
  // as the text note writes it.
  if (folder.existe(root + ".html") && folder.existe(root + ".txt"))
    for (const std::string& fault : fautes_paragraphes_notes(folder.lire(root + ".html"), folder.lire(root + ".txt")))
      ADD_FAILURE() << root << ".html: " << fault;

  // Every drawing the run wrote is well-formed, its texts inside it.
  const fs::path drawings = folder.chemin() / ("Svg_" + root);
  std::error_code ec;
  if (fs::is_directory(drawings, ec)) {
    for (const auto& entry : fs::recursive_directory_iterator(drawings)) {
      if (entry.path().extension() != ".svg") continue;
      const std::string relative = fs::relative(entry.path(), folder.chemin()).generic_string();
      const std::string content = folder.lire(relative);
      std::string why;
      EXPECT_TRUE(well_formed_svg(entry.path(), content, why)) << relative << ": " << why;
      // Every text of the drawing lies whole inside it, none over another
      // text, and no effort's mark or leader runs through a text.
      for (const std::string& fault : fautes_textes_dessin(content)) ADD_FAILURE() << relative << ": " << fault;
      // The findings of the fuzzing hold data made to break the program,
      // not to be read (a bar 1E70 away, which sets every other point of the
      // section on one column of pixels): their texts may meet.
      if (c.name.rfind("fuzz_", 0) != 0) {
        for (const std::string& fault : fautes_chevauchements_dessin(content))
          ADD_FAILURE() << relative << ": " << fault;
        for (const std::string& fault : fautes_marques_dessin(content)) ADD_FAILURE() << relative << ": " << fault;
        // Every graduation at its tick, every tag in the verdict of the
        // efforts it names, every leader ending on its tag.
        for (const std::string& fault : fautes_graduations_dessin(content)) ADD_FAILURE() << relative << ": " << fault;
        // Every axis keeps its end graduations.
        for (const std::string& fault : fautes_bouts_axes_dessin(content)) ADD_FAILURE() << relative << ": " << fault;
        const std::string note = folder.existe(root + ".html") ? folder.lire(root + ".html") : std::string();
        for (const std::string& fault : fautes_couleurs_etiquettes(content, verdicts_note_html(note, relative)))
          ADD_FAILURE() << relative << ": " << fault;
        for (const std::string& fault : fautes_renvois_dessin(content)) ADD_FAILURE() << relative << ": " << fault;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFile, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<DataCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kvo::testing::datafiles_test
