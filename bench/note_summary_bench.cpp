// Cost of the note's numbered titles and of its dynamic summary, written at
// the end of the HTML note: each title costs the same whatever the number
// before it, so 8,000 titles take about eight times as long as 1,000 (the
// complexity row reads N, not N squared).
#include <benchmark/benchmark.h>

#include <string>

#include "core/channel.h"
#include "report/note_internal.h"
#include "report/note_text.h"
#include "report/note_writer.h"

namespace {

using namespace kvo;

void BM_TitresEtSommaire(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    reset_note_writer();
    units().open_string(UNIT_TEXT_NOTE);
    units().open_string(UNIT_HTML_NOTE);
    UTL_02_INITIALISER({.unite_txt = UNIT_TEXT_NOTE, .unite_html = UNIT_HTML_NOTE, .code_logiciel = 5,
                        .numerotation_titres = true, .sommaire_statique = false, .sommaire_dynamique = true,
                        .niveau_max_sommaire = 10, .langue = "fr"});
    for (int i = 1; i <= n; ++i) {
      std::string titre = std::to_string(i);
      titre.insert(titre.begin(), 'T');
      UTL_02_ECRIRE_TITRE(titre, 1 + i % 3);
    }
    LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML();
  }
  reset_note_writer();
  state.SetComplexityN(n);
}
BENCHMARK(BM_TitresEtSommaire)->Arg(1000)->Arg(8000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
