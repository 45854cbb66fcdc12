// The program: the command line, the folders and files of the run, the copy
// of the note's resources, the reader's settings, the note head, the first
// keyword, the block loop and the end of run.
//
// The folder driver is the run itself: the command line, the output files and
// folders, the block loop, and the TITR, OPTI and EDIT blocks; it links no
// block folder (the program registers their routines in the block table).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kvo {

// Runs the data file named by the arguments (argument 0 the executable's
// path, then the data file, or "-v" and the data file). Returns the exit
// status of a normal end (0); every other end is raised as a RunStop: stop
// code "1" after a data or command error or a file that cannot be opened.
int KVO_PRINCIPAL(std::span<const std::string> arguments);

// Reads the first word, which must be KVO (another word is reported on the
// console and in the error file, and ends the reading with the flag true),
// then the blocks, each
// handed to its routine by its keyword, up to FIN_ or to the first block
// that reports an error (the flag is then true).
void KVO_LIRE_DONNEES(bool& erreur);

// Takes the data file name and the executable's path from the arguments:
// the running program's own file, links resolved, or argument 0 as it
// stands when it leads to no file (real_executable_path); "-v" first prints
// the version and takes the next argument as the data file, and ends the run
// normally when there is none.
void KVO_EXECUTION(std::span<const std::string> arguments, std::string& nom_fichier, std::string& nom_executable);

// Writes the version line on the console and starts the calculation note:
// the writer's settings, the note head and the first title.
void KVO_EDITER_ENTETE_NDC();

// After a stop that main caught: when the head of the notes was written and
// their end was not, writes a last visible line saying that the run stopped
// early and why, then ends both notes (summary, menu, closing tags), so that
// the HTML note stays well-formed. Does nothing otherwise. The reason is the
// run's first error for a stop with stop code (status 1 or 10), else the
// stop's own text; a data file cut short gives its own text as well.
void close_notes_after_stop(std::string_view pourquoi, int statut);

// The reason that the report of an exhaustion of memory gives: "memoire
// insuffisante" and what the run was doing ("pendant le bloc JUST de la
// ligne 17").
std::string memory_exhaustion_reason();

// After memory ran out: gives back the memory set aside at the start, writes
// " ERREUR : " and the reason on the console and in the error file, then
// ends both notes with that reason (close_notes_after_stop, status 3).
void report_memory_exhaustion() noexcept;

// The program: KVO_PRINCIPAL with every stop caught, memory set aside for
// the report of its exhaustion first. After a stop the notes are ended with
// its reason; the exit status is returned: the stop's own, 3 when memory ran
// out (std::bad_alloc), 2 for any other failure of the platform (" ARRET
// PREMATURE : PREVENIR LE GESTIONNAIRE"). The channels stay open.
int run_program(std::span<const std::string> arguments);

}  // namespace kvo
