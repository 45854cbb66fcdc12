// Cost of escaping caller texts for the HTML note: one table cell of 80
// characters and one numeric cell in their 500-character work text, made
// and escaped as a copy or escaped in place at the end of a line, and a
// French paragraph of 2,000 characters, escaped whole and in the
// 500-character work text of the note's paragraphs.
#include <benchmark/benchmark.h>

#include <string>

#include "core/text.h"
#include "report/html_escape.h"

namespace {

using namespace kvo;

constexpr std::size_t kTravail = 500;  // work text of cells and paragraphs

// A sentence of a shear note: accents, signs, quotes and a "<".
constexpr const char* kPhrase =
    "Effort tranchant résistant V_Rd,c = 0.12·k·(100·ρ·f_ck)^(1/3) ≥ v_min ; "
    "l’armature d’âme « A_sw/s » est calculée pour θ = 45° si V_Ed < V_Rd,max. ";

std::string texte_de(std::size_t n) {
  std::string t;
  while (text::length(t) < n) t += kPhrase;
  return text::cut(t, n);
}

void BM_Cellule80(benchmark::State& state) {
  const std::string cellule = texte_de(80);
  for (auto _ : state) {
    std::string travail = text::fixed(cellule, kTravail);
    UTL_03_CARACTERE_INTERDIT_HTML(travail, kTravail);
    benchmark::DoNotOptimize(travail);
  }
}
BENCHMARK(BM_Cellule80);

// A cell escaped in place at the end of a line, as the note's writers do:
// no work text, no copy.
void echapper_en_place(benchmark::State& state, const std::string& cellule) {
  std::string ligne;
  ligne.reserve(1024);
  for (auto _ : state) {
    ligne.assign("    <TD>");
    append_escaped_field(cellule, kTravail, ligne);
    benchmark::DoNotOptimize(ligne.data());
  }
}

void BM_Cellule80EnPlace(benchmark::State& state) { echapper_en_place(state, texte_de(80)); }
BENCHMARK(BM_Cellule80EnPlace);

// A plain numeric cell, the most frequent one of the result tables.
constexpr const char* kNombre = "-0.87028E-03";

void BM_CelluleNumeriqueEnPlace(benchmark::State& state) { echapper_en_place(state, kNombre); }
BENCHMARK(BM_CelluleNumeriqueEnPlace);

void BM_CelluleNumerique(benchmark::State& state) {
  const std::string cellule = kNombre;
  for (auto _ : state) {
    std::string travail = text::fixed(cellule, kTravail);
    UTL_03_CARACTERE_INTERDIT_HTML(travail, kTravail);
    benchmark::DoNotOptimize(travail);
  }
}
BENCHMARK(BM_CelluleNumerique);

void BM_Paragraphe2000Entier(benchmark::State& state) {
  const std::string paragraphe = texte_de(2000);
  for (auto _ : state) {
    std::string echappe = escape_html(paragraphe);
    benchmark::DoNotOptimize(echappe);
  }
}
BENCHMARK(BM_Paragraphe2000Entier);

void BM_Paragraphe2000Travail500(benchmark::State& state) {
  const std::string paragraphe = texte_de(2000);
  for (auto _ : state) {
    std::string travail = text::fixed(paragraphe, kTravail);
    UTL_03_CARACTERE_INTERDIT_HTML(travail, kTravail);
    benchmark::DoNotOptimize(travail);
  }
}
BENCHMARK(BM_Paragraphe2000Travail500);

void BM_Paragraphe2000EnPlace(benchmark::State& state) {
  const std::string paragraphe = texte_de(2000);
  std::string ligne;
  ligne.reserve(4096);
  for (auto _ : state) {
    ligne.clear();
    append_escaped_field(paragraphe, kTravail, ligne);
    benchmark::DoNotOptimize(ligne.data());
  }
}
BENCHMARK(BM_Paragraphe2000EnPlace);

}  // namespace
