/*
 * Supplies the constant texts behind the enumeration fields and style categories; there is no code
 * here, only tables. The position of a text in its array is the value it stands for, so every
 * translation has to keep the order of the English table. Each row of kEnumLanguages ties a
 * language number to its arrays, and a null pointer marks a kind for which the row names no table.
 * The style category names are indexed by category number, and the activity variant ends with the
 * completed categories, before the outline levels.
 */
#include "values/ProjectLocale.h"

// Word tables of the enumeration fields in the word-set languages, and the names of the style
// categories. Texts are UTF-8. A language without its own table of a kind shows and reads the
// English texts of that kind.

namespace {

// The order is shared with the short forms in kConstraintTypeShort: index 4 is "Start No Earlier
// Than" here and "SNET" there.
const char* const kConstraintTypesEnglish[8] = {
    "As Soon As Possible", "As Late As Possible", "Must Start On", "Must Finish On",
    "Start No Earlier Than", "Start No Later Than", "Finish No Earlier Than", "Finish No Later Than",
};
// Runs from the lowest to the highest priority, with "Do Not Level" as the tenth entry. The same
// index in kPriorityNumbers gives the number form, so "Medium" at index 4 pairs with "500".
const char* const kPrioritiesEnglish[10] = {
    "Lowest", "Very Low", "Lower", "Low", "Medium", "High", "Higher", "Very High", "Highest", "Do Not Level",
};
// Index 0 is fixed units, 1 fixed duration and 2 fixed work, in the translated tables too.
const char* const kTaskTypesEnglish[3] = {"Fixed Units", "Fixed Duration", "Fixed Work"};
const char* const kCostAccrualsEnglish[3] = {"Start", "End", "Prorated"};

// Entries 4 to 7 come in pairs, the earliest start and latest start before the same two for the
// finish, as in English. Swapping two lines would change the meaning of stored values without any
// compile error.
const char* const kConstraintTypesFrench[8] = {
    "Dès Que Possible", "Le Plus Tard Possible", "Doit Commencer Le", "Doit Finir Le",
    "Début Au Plus Tôt Le", "Début Au Plus Tard Le", "Fin Au Plus Tôt Le", "Fin Au Plus Tard Le",
};
// The lowest and highest grades sit at 0 and 8, and the entry for tasks that are not levelled
// stays at 9.
const char* const kPrioritiesFrench[10] = {
    "La Plus Basse", "Très Basse", "Plus Basse", "Basse", "Moyenne",
    "Haute", "Plus Haute", "Très Haute", "La Plus Haute", "Ne Pas Niveler",
};
const char* const kTaskTypesFrench[3] = {"Capacité Fixe", "Durée Fixe", "Travail Fixe"};
// "Fin" is index 1, the accrual at the end; the Spanish table has the same word at the same place.
const char* const kCostAccrualsFrench[3] = {"Début", "Fin", "Proportionnel"};

// These texts are written in sentence case, unlike the English and French ones.
const char* const kConstraintTypesSpanish[8] = {
    "Lo antes posible", "Lo más tarde posible", "Debe comenzar el", "Debe finalizar el",
    "No comenzar antes del", "No comenzar después del", "No finalizar antes del", "No finalizar después del",
};
const char* const kPrioritiesSpanish[10] = {
    "Mínima", "Muy baja", "Más baja", "Baja", "Media", "Alta", "Más alta", "Muy alta", "Máxima", "No redistribuir",
};
const char* const kTaskTypesSpanish[3] = {"Unidades fijas", "Duración fija", "Trabajo fijo"};
const char* const kCostAccrualsSpanish[3] = {"Comienzo", "Fin", "Prorrateo"};

// Both "non prima del" texts stand at the even indexes 4 and 6, and both "non oltre il" texts at 5
// and 7.
const char* const kConstraintTypesItalian[8] = {
    "Il più presto possibile", "Il più tardi possibile", "Deve iniziare il", "Deve finire il",
    "Iniziare non prima del", "Iniziare non oltre il", "Finire non prima del", "Finire non oltre il",
};
const char* const kPrioritiesItalian[10] = {
    "Minima", "Molto bassa", "Più bassa", "Bassa", "Media", "Alta", "Più alta", "Molto alta", "Massima", "Non livellare",
};
const char* const kTaskTypesItalian[3] = {"Unità fisse", "Durata fissa", "Lavoro fisso"};
const char* const kCostAccrualsItalian[3] = {"Inizio", "Fine", "Ripartito"};

// This spelling fills the constraint type column of the German row, while the older one goes into
// the column of extra texts that are read. The two arrays differ only at indexes 2 and 3, "Muss"
// against "Muß", and must otherwise stay in step.
const char* const kConstraintTypesGerman[8] = {
    "So früh wie möglich", "So spät wie möglich", "Muss anfangen am", "Muss enden am",
    "Anfang nicht früher als", "Anfang nicht später als", "Ende nicht früher als", "Ende nicht später als",
};
// The same in the spelling before the reform, still found in older files.
const char* const kConstraintTypesGermanOld[8] = {
    "So früh wie möglich", "So spät wie möglich", "Muß anfangen am", "Muß enden am",
    "Anfang nicht früher als", "Anfang nicht später als", "Ende nicht früher als", "Ende nicht später als",
};
// "Niedriger" at 2 ranks below "Niedrig" at 3, and "Höher" at 6 above "Hoch" at 5, matching
// "Lower", "Low", "High" and "Higher".
const char* const kPrioritiesGerman[10] = {
    "Niedrigste", "Sehr niedrig", "Niedriger", "Niedrig", "Mittel",
    "Hoch", "Höher", "Sehr hoch", "Höchste", "Nicht abgleichen",
};
const char* const kTaskTypesGerman[3] = {"Feste Einheiten", "Feste Dauer", "Feste Arbeit"};
const char* const kCostAccrualsGerman[3] = {"Anfang", "Ende", "Anteilig"};

} // namespace

// From here on the tables stand outside the unnamed namespace. In C++ a const at namespace scope
// is still private to its file unless an extern declaration comes first, so sharing these arrays
// depends on one in an included header.
const char* const kConstraintTypeShort[8] = {"ASAP", "ALAP", "MSO", "MFO", "SNET", "SNLT", "FNET", "FNLT"};
// Index i holds (i + 1) * 100, so index 0 is "100" and index 9 is "1000".
const char* const kPriorityNumbers[10] = {"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"};
// Language-independent: kEnumLanguages has no column for these names, nor for the three tables
// that follow.
const char* const kWorkContours[9] = {
    "Flat", "Back Loaded", "Front Loaded", "Double Peak", "Early Peak", "Late Peak", "Bell", "Turtle", "Contour",
};
// The index is the distance from "A", so table "C" is 2.
const char* const kCostRateTables[5] = {"A", "B", "C", "D", "E"};
// The index combines two choices: 0 and 1 are inside, 2 and 3 outside, and within each pair the
// even one means all and the odd one used.
const char* const kLegendBorders[4] = {"InsideAll", "InsideUsed", "OutsideAll", "OutsideUsed"};
const char* const kLegendFields[2] = {"SummaryTasks", "Tasks"};

// Columns: language, constraint types, extra constraint texts read, priority words, own
// priorities, extra priorities read, task types, fixed cost accruals, yes, no, whether the
// alternative form of the constraint types is the English one.
const SEnumLanguageTexts kEnumLanguages[] = {
    {9, kConstraintTypesEnglish, nullptr, PW_ENGLISH, kPrioritiesEnglish, nullptr, kTaskTypesEnglish, kCostAccrualsEnglish, "Yes", "No", false},
    {12, kConstraintTypesFrench, nullptr, PW_OWN, kPrioritiesFrench, nullptr, kTaskTypesFrench, kCostAccrualsFrench, "Oui", "Non", false},
    {10, kConstraintTypesSpanish, nullptr, PW_OWN, kPrioritiesSpanish, nullptr, kTaskTypesSpanish, kCostAccrualsSpanish, "Sí", "No", false},
    {22, nullptr, nullptr, PW_ENGLISH, nullptr, nullptr, nullptr, nullptr, "Sim", "Não", false},
    {16, kConstraintTypesItalian, nullptr, PW_OWN, kPrioritiesItalian, nullptr, kTaskTypesItalian, kCostAccrualsItalian, "Sì", "No", false},
    {6, nullptr, nullptr, PW_NUMBERS, nullptr, nullptr, nullptr, nullptr, "Ja", "Nej", false},
    {29, nullptr, nullptr, PW_NUMBERS, nullptr, nullptr, nullptr, nullptr, "Ja", "Nej", false},
    {7, kConstraintTypesGerman, kConstraintTypesGermanOld, PW_OWN, kPrioritiesGerman, nullptr, kTaskTypesGerman, kCostAccrualsGerman, "Ja", "Nein", false},
    {13, nullptr, nullptr, PW_ENGLISH, nullptr, nullptr, nullptr, nullptr, "כן", "לא", false},
    {19, nullptr, nullptr, PW_NUMBERS, nullptr, nullptr, nullptr, nullptr, "Ja", "Nee", false},
    {17, nullptr, kConstraintTypesEnglish, PW_ENGLISH, nullptr, nullptr, nullptr, nullptr, "はい", "いいえ", true},
    {18, nullptr, kConstraintTypesEnglish, PW_ENGLISH, nullptr, nullptr, nullptr, nullptr, "예", "아니오", true},
    {31748, nullptr, kConstraintTypesEnglish, PW_NUMBERS, nullptr, nullptr, nullptr, nullptr, "是", "否", true},
    {25, nullptr, nullptr, PW_NUMBERS, nullptr, nullptr, nullptr, nullptr, "Да", "Нет", false},
    {20, nullptr, nullptr, PW_NUMBERS, nullptr, nullptr, nullptr, nullptr, "Ja", "Nei", false},
    {5, nullptr, nullptr, PW_NUMBERS, nullptr, nullptr, nullptr, nullptr, "Ano", "Ne", false},
    {21, nullptr, nullptr, PW_NUMBERS, nullptr, nullptr, nullptr, nullptr, "Tak", "Nie", false},
    {41, nullptr, nullptr, PW_ENGLISH, nullptr, nullptr, nullptr, nullptr, "Sim", "Não", false},
    {4, nullptr, nullptr, PW_NUMBERS, nullptr, nullptr, nullptr, nullptr, "是", "否", true},
};
// Computed from the array, whose length is left open, so a new language row is counted without a
// change here. At present this gives 19.
const int kEnumLanguageCount = static_cast<int>(sizeof kEnumLanguages / sizeof kEnumLanguages[0]);

// Names of the style categories: critical path 0..6, flags 7..28, progress 29..36, outline
// level 37..77 (level n: its summaries at 36 + 2n, its other tasks at 37 + 2n).
const char* const kStyleCategoryNames[kStyleCategoryCount] = {
    "Critical Task", "Critical Milestone", "Critical Summary", "Noncritical Task",
    "Noncritical Milestone", "Noncritical Summary", "External Task", "No Flag Task",
    "No Flag Summary", "Flag1", "Flag2", "Flag3",
    "Flag4", "Flag5", "Flag6", "Flag7",
    "Flag8", "Flag9", "Flag10", "Flag11",
    "Flag12", "Flag13", "Flag14", "Flag15",
    "Flag16", "Flag17", "Flag18", "Flag19",
    "Flag20", "Not Started Task", "Not Started Milestone", "Not Started Summary",
    "In Progress Task", "In Progress Summary", "Completed Task", "Completed Milestone",
    "Completed Summary", "Level 0 (Project Summary)", "Level 1 Summary", "Level 1 Task",
    "Level 2 Summary", "Level 2 Task", "Level 3 Summary", "Level 3 Task",
    "Level 4 Summary", "Level 4 Task", "Level 5 Summary", "Level 5 Task",
    "Level 6 Summary", "Level 6 Task", "Level 7 Summary", "Level 7 Task",
    "Level 8 Summary", "Level 8 Task", "Level 9 Summary", "Level 9 Task",
    "Level 10 Summary", "Level 10 Task", "Level 11 Summary", "Level 11 Task",
    "Level 12 Summary", "Level 12 Task", "Level 13 Summary", "Level 13 Task",
    "Level 14 Summary", "Level 14 Task", "Level 15 Summary", "Level 15 Task",
    "Level 16 Summary", "Level 16 Task", "Level 17 Summary", "Level 17 Task",
    "Level 18 Summary", "Level 18 Task", "Level 19 Summary", "Level 19 Task",
    "Level 20 Summary", "Level 20 Task",
};

// The same for activity-kind projects, where a task is called an activity.
const char* const kActivityStyleCategoryNames[kActivityStyleCategoryCount] = {
    "Critical Activity", "Critical Milestone", "Critical Summary", "Noncritical Activity",
    "Noncritical Milestone", "Noncritical Summary", "External Activity", "No Flag Activity",
    "No Flag Summary", "Flag1", "Flag2", "Flag3",
    "Flag4", "Flag5", "Flag6", "Flag7",
    "Flag8", "Flag9", "Flag10", "Flag11",
    "Flag12", "Flag13", "Flag14", "Flag15",
    "Flag16", "Flag17", "Flag18", "Flag19",
    "Flag20", "Not Started Activity", "Not Started Milestone", "Not Started Summary",
    "In Progress Activity", "In Progress Summary", "Completed Activity", "Completed Milestone",
    "Completed Summary",
};
