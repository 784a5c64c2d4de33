#include "values/ProjectLocale.h"

// The catalogue of the 283 fields in id order: the name under which the document stores the
// field, its default title (which is also its key text) and its value type with its slot.
// Within ids 0..250 each value type numbers its fields in id order, except the text fields
// Notes and Calendar, which take the last two text slots (51 and 52); the project fields
// 251..282 have slot 0 but the project Calendar (enumeration kind 9).
const SFieldCatalogueRow kFieldCatalogue[kFieldCount] = {
    {"Work", "Work", FieldWord(FT_WORK, 0)}, // 0
    {"BaselineWork", "Baseline Work", FieldWord(FT_WORK, 1)}, // 1
    {"ActualWork", "Actual Work", FieldWord(FT_WORK, 2)}, // 2
    {"WorkVariance", "Work Variance", FieldWord(FT_WORK, 3)}, // 3
    {"RemainingWork", "Remaining Work", FieldWord(FT_WORK, 4)}, // 4
    {"Cost", "Cost", FieldWord(FT_COST, 0)}, // 5
    {"BaselineCost", "Baseline Cost", FieldWord(FT_COST, 1)}, // 6
    {"ActualCost", "Actual Cost", FieldWord(FT_COST, 2)}, // 7
    {"FixedCost", "Fixed Cost", FieldWord(FT_COST, 3)}, // 8
    {"CostVariance", "Cost Variance", FieldWord(FT_COST, 4)}, // 9
    {"RemainingCost", "Remaining Cost", FieldWord(FT_COST, 5)}, // 10
    {"BCWP", "BCWP", FieldWord(FT_COST, 6)}, // 11
    {"BCWS", "BCWS", FieldWord(FT_COST, 7)}, // 12
    {"SV", "SV", FieldWord(FT_COST, 8)}, // 13
    {"Name", "Name", FieldWord(FT_TEXT, 0)}, // 14
    {"Notes", "Notes", FieldWord(FT_TEXT, 51)}, // 15
    {"WBS", "WBS", FieldWord(FT_TEXT, 1)}, // 16
    {"ConstraintType", "Constraint Type", FieldWord(FT_ENUM, 0)}, // 17
    {"ConstraintDate", "Constraint Date", FieldWord(FT_DATE, 0)}, // 18
    {"Critical", "Critical", FieldWord(FT_FLAG, 0)}, // 19
    {"Delay", "Delay", FieldWord(FT_DURATION, 0)}, // 20
    {"FreeSlack", "Free Slack", FieldWord(FT_DURATION, 1)}, // 21
    {"TotalSlack", "Total Slack", FieldWord(FT_DURATION, 2)}, // 22
    {"ID", "ID", FieldWord(FT_INTEGER, 0)}, // 23
    {"Milestone", "Milestone", FieldWord(FT_FLAG, 1)}, // 24
    {"Priority", "Priority", FieldWord(FT_ENUM, 1)}, // 25
    {"Subproject", "Subproject", FieldWord(FT_TEXT, 2)}, // 26
    {"BaselineDuration", "Baseline Duration", FieldWord(FT_DURATION, 3)}, // 27
    {"ActualDuration", "Actual Duration", FieldWord(FT_DURATION, 4)}, // 28
    {"Duration", "Duration", FieldWord(FT_DURATION, 5)}, // 29
    {"DurationVariance", "Duration Variance", FieldWord(FT_DURATION, 6)}, // 30
    {"RemainingDuration", "Remaining Duration", FieldWord(FT_DURATION, 7)}, // 31
    {"PercentComplete", "% Complete", FieldWord(FT_PERCENT, 0)}, // 32
    {"PercentWorkComplete", "% Work Complete", FieldWord(FT_PERCENT, 1)}, // 33
    {"FixedDuration", "Fixed", FieldWord(FT_COMPUTED, 0)}, // 34
    {"Start", "Start", FieldWord(FT_DATE, 1)}, // 35
    {"Finish", "Finish", FieldWord(FT_DATE, 2)}, // 36
    {"EarlyStart", "Early Start", FieldWord(FT_DATE, 3)}, // 37
    {"EarlyFinish", "Early Finish", FieldWord(FT_DATE, 4)}, // 38
    {"LateStart", "Late Start", FieldWord(FT_DATE, 5)}, // 39
    {"LateFinish", "Late Finish", FieldWord(FT_DATE, 6)}, // 40
    {"ActualStart", "Actual Start", FieldWord(FT_DATE, 7)}, // 41
    {"ActualFinish", "Actual Finish", FieldWord(FT_DATE, 8)}, // 42
    {"BaselineStart", "Baseline Start", FieldWord(FT_DATE, 9)}, // 43
    {"BaselineFinish", "Baseline Finish", FieldWord(FT_DATE, 10)}, // 44
    {"StartVariance", "Start Variance", FieldWord(FT_DURATION, 8)}, // 45
    {"FinishVariance", "Finish Variance", FieldWord(FT_DURATION, 9)}, // 46
    {"Predecessors", "Predecessors", FieldWord(FT_LINK_LIST, 0)}, // 47
    {"Successors", "Successors", FieldWord(FT_LINK_LIST, 1)}, // 48
    {"ResourceNames", "Resource Names", FieldWord(FT_RESOURCE_LIST, 0)}, // 49
    {"ResourceInitials", "Resource Initials", FieldWord(FT_RESOURCE_LIST, 1)}, // 50
    {"Text1", "Text1", FieldWord(FT_TEXT, 3)}, // 51
    {"Start1", "Start1", FieldWord(FT_DATE, 11)}, // 52
    {"Finish1", "Finish1", FieldWord(FT_DATE, 12)}, // 53
    {"Text2", "Text2", FieldWord(FT_TEXT, 4)}, // 54
    {"Start2", "Start2", FieldWord(FT_DATE, 13)}, // 55
    {"Finish2", "Finish2", FieldWord(FT_DATE, 14)}, // 56
    {"Text3", "Text3", FieldWord(FT_TEXT, 5)}, // 57
    {"Start3", "Start3", FieldWord(FT_DATE, 15)}, // 58
    {"Finish3", "Finish3", FieldWord(FT_DATE, 16)}, // 59
    {"Text4", "Text4", FieldWord(FT_TEXT, 6)}, // 60
    {"Start4", "Start4", FieldWord(FT_DATE, 17)}, // 61
    {"Finish4", "Finish4", FieldWord(FT_DATE, 18)}, // 62
    {"Text5", "Text5", FieldWord(FT_TEXT, 7)}, // 63
    {"Start5", "Start5", FieldWord(FT_DATE, 19)}, // 64
    {"Finish5", "Finish5", FieldWord(FT_DATE, 20)}, // 65
    {"Text6", "Text6", FieldWord(FT_TEXT, 8)}, // 66
    {"Text7", "Text7", FieldWord(FT_TEXT, 9)}, // 67
    {"Text8", "Text8", FieldWord(FT_TEXT, 10)}, // 68
    {"Text9", "Text9", FieldWord(FT_TEXT, 11)}, // 69
    {"Text10", "Text10", FieldWord(FT_TEXT, 12)}, // 70
    {"Marked", "Marked", FieldWord(FT_FLAG, 2)}, // 71
    {"Flag1", "Flag1", FieldWord(FT_FLAG, 3)}, // 72
    {"Flag2", "Flag2", FieldWord(FT_FLAG, 4)}, // 73
    {"Flag3", "Flag3", FieldWord(FT_FLAG, 5)}, // 74
    {"Flag4", "Flag4", FieldWord(FT_FLAG, 6)}, // 75
    {"Flag5", "Flag5", FieldWord(FT_FLAG, 7)}, // 76
    {"Flag6", "Flag6", FieldWord(FT_FLAG, 8)}, // 77
    {"Flag7", "Flag7", FieldWord(FT_FLAG, 9)}, // 78
    {"Flag8", "Flag8", FieldWord(FT_FLAG, 10)}, // 79
    {"Flag9", "Flag9", FieldWord(FT_FLAG, 11)}, // 80
    {"Flag10", "Flag10", FieldWord(FT_FLAG, 12)}, // 81
    {"Rollup", "Rollup", FieldWord(FT_FLAG, 13)}, // 82
    {"CV", "CV", FieldWord(FT_COST, 9)}, // 83
    {"Project", "Project", FieldWord(FT_TEXT, 13)}, // 84
    {"OutlineLevel", "Outline Level", FieldWord(FT_INTEGER, 1)}, // 85
    {"UniqueID", "Unique ID", FieldWord(FT_INTEGER, 2)}, // 86
    {"Number1", "Number1", FieldWord(FT_NUMBER, 0)}, // 87
    {"Number2", "Number2", FieldWord(FT_NUMBER, 1)}, // 88
    {"Number3", "Number3", FieldWord(FT_NUMBER, 2)}, // 89
    {"Number4", "Number4", FieldWord(FT_NUMBER, 3)}, // 90
    {"Number5", "Number5", FieldWord(FT_NUMBER, 4)}, // 91
    {"Summary", "Summary", FieldWord(FT_FLAG, 14)}, // 92
    {"Created", "Created", FieldWord(FT_DATE, 21)}, // 93
    {"SheetNotes", "Sheet Notes", FieldWord(FT_COMPUTED, 0)}, // 94
    {"UniqueIDPredecessors", "Unique ID Predecessors", FieldWord(FT_LINK_LIST, 2)}, // 95
    {"UniqueIDSuccessors", "Unique ID Successors", FieldWord(FT_LINK_LIST, 3)}, // 96
    {"Objects", "Objects", FieldWord(FT_INTEGER, 3)}, // 97
    {"LinkedFields", "Linked Fields", FieldWord(FT_FLAG, 15)}, // 98
    {"Resume", "Resume", FieldWord(FT_DATE, 22)}, // 99
    {"Stop", "Stop", FieldWord(FT_DATE, 23)}, // 100
    {"ResumeNoEarlierThan", "Resume No Earlier Than", FieldWord(FT_DATE, 24)}, // 101
    {"OutlineNumber", "Outline Number", FieldWord(FT_TEXT, 14)}, // 102
    {"Duration1", "Duration1", FieldWord(FT_DURATION, 10)}, // 103
    {"Duration2", "Duration2", FieldWord(FT_DURATION, 11)}, // 104
    {"Duration3", "Duration3", FieldWord(FT_DURATION, 12)}, // 105
    {"Cost1", "Cost1", FieldWord(FT_COST, 10)}, // 106
    {"Cost2", "Cost2", FieldWord(FT_COST, 11)}, // 107
    {"Cost3", "Cost3", FieldWord(FT_COST, 12)}, // 108
    {"HideBar", "Hide Bar", FieldWord(FT_FLAG, 16)}, // 109
    {"Confirmed", "Confirmed", FieldWord(FT_FLAG, 17)}, // 110
    {"UpdateNeeded", "Update Needed", FieldWord(FT_FLAG, 18)}, // 111
    {"Contact", "Contact", FieldWord(FT_TEXT, 15)}, // 112
    {"ResourceGroup", "Resource Group", FieldWord(FT_RESOURCE_LIST, 2)}, // 113
    {"ACWP", "ACWP", FieldWord(FT_COST, 13)}, // 114
    {"Type", "Type", FieldWord(FT_ENUM, 2)}, // 115
    {"Recurring", "Recurring", FieldWord(FT_FLAG, 19)}, // 116
    {"EffortDriven", "Effort Driven", FieldWord(FT_FLAG, 20)}, // 117
    {"OvertimeWork", "Overtime Work", FieldWord(FT_WORK, 5)}, // 118
    {"ActualOvertimeWork", "Actual Overtime Work", FieldWord(FT_WORK, 6)}, // 119
    {"RemainingOvertimeWork", "Remaining Overtime Work", FieldWord(FT_WORK, 7)}, // 120
    {"RegularWork", "Regular Work", FieldWord(FT_WORK, 8)}, // 121
    {"OvertimeCost", "Overtime Cost", FieldWord(FT_COST, 14)}, // 122
    {"ActualOvertimeCost", "Actual Overtime Cost", FieldWord(FT_COST, 15)}, // 123
    {"RemainingOvertimeCost", "Remaining Overtime Cost", FieldWord(FT_COST, 16)}, // 124
    {"FixedCostAccrual", "Fixed Cost Accrual", FieldWord(FT_ENUM, 3)}, // 125
    {"Indicators", "Indicators", FieldWord(FT_COMPUTED, 0)}, // 126
    {"Hyperlink", "Hyperlink", FieldWord(FT_TEXT, 16)}, // 127
    {"HyperlinkAddress", "Hyperlink Address", FieldWord(FT_TEXT, 17)}, // 128
    {"HyperlinkSubAddress", "Hyperlink SubAddress", FieldWord(FT_TEXT, 18)}, // 129
    {"HyperlinkHref", "Hyperlink Href", FieldWord(FT_TEXT, 19)}, // 130
    {"Assignment", "Assignment", FieldWord(FT_FLAG, 21)}, // 131
    {"Overallocated", "Overallocated", FieldWord(FT_FLAG, 22)}, // 132
    {"ExternalTask", "External Task", FieldWord(FT_FLAG, 23)}, // 133
    {"SubprojectReadOnly", "Subproject Read Only", FieldWord(FT_FLAG, 24)}, // 134
    {"ResponsePending", "Response Pending", FieldWord(FT_FLAG, 25)}, // 135
    {"TeamStatusPending", "TeamStatus Pending", FieldWord(FT_FLAG, 26)}, // 136
    {"LevelingCanSplit", "Leveling Can Split", FieldWord(FT_FLAG, 27)}, // 137
    {"LevelAssignments", "Level Assignments", FieldWord(FT_FLAG, 28)}, // 138
    {"WorkContour", "Work Contour", FieldWord(FT_ENUM, 4)}, // 139
    {"Cost4", "Cost4", FieldWord(FT_COST, 17)}, // 140
    {"Cost5", "Cost5", FieldWord(FT_COST, 18)}, // 141
    {"Cost6", "Cost6", FieldWord(FT_COST, 19)}, // 142
    {"Cost7", "Cost7", FieldWord(FT_COST, 20)}, // 143
    {"Cost8", "Cost8", FieldWord(FT_COST, 21)}, // 144
    {"Cost9", "Cost9", FieldWord(FT_COST, 22)}, // 145
    {"Cost10", "Cost10", FieldWord(FT_COST, 23)}, // 146
    {"Date1", "Date1", FieldWord(FT_DATE, 25)}, // 147
    {"Date2", "Date2", FieldWord(FT_DATE, 26)}, // 148
    {"Date3", "Date3", FieldWord(FT_DATE, 27)}, // 149
    {"Date4", "Date4", FieldWord(FT_DATE, 28)}, // 150
    {"Date5", "Date5", FieldWord(FT_DATE, 29)}, // 151
    {"Date6", "Date6", FieldWord(FT_DATE, 30)}, // 152
    {"Date7", "Date7", FieldWord(FT_DATE, 31)}, // 153
    {"Date8", "Date8", FieldWord(FT_DATE, 32)}, // 154
    {"Date9", "Date9", FieldWord(FT_DATE, 33)}, // 155
    {"Date10", "Date10", FieldWord(FT_DATE, 34)}, // 156
    {"Duration4", "Duration4", FieldWord(FT_DURATION, 13)}, // 157
    {"Duration5", "Duration5", FieldWord(FT_DURATION, 14)}, // 158
    {"Duration6", "Duration6", FieldWord(FT_DURATION, 15)}, // 159
    {"Duration7", "Duration7", FieldWord(FT_DURATION, 16)}, // 160
    {"Duration8", "Duration8", FieldWord(FT_DURATION, 17)}, // 161
    {"Duration9", "Duration9", FieldWord(FT_DURATION, 18)}, // 162
    {"Duration10", "Duration10", FieldWord(FT_DURATION, 19)}, // 163
    {"Start6", "Start6", FieldWord(FT_DATE, 35)}, // 164
    {"Finish6", "Finish6", FieldWord(FT_DATE, 36)}, // 165
    {"Start7", "Start7", FieldWord(FT_DATE, 37)}, // 166
    {"Finish7", "Finish7", FieldWord(FT_DATE, 38)}, // 167
    {"Start8", "Start8", FieldWord(FT_DATE, 39)}, // 168
    {"Finish8", "Finish8", FieldWord(FT_DATE, 40)}, // 169
    {"Start9", "Start9", FieldWord(FT_DATE, 41)}, // 170
    {"Finish9", "Finish9", FieldWord(FT_DATE, 42)}, // 171
    {"Start10", "Start10", FieldWord(FT_DATE, 43)}, // 172
    {"Finish10", "Finish10", FieldWord(FT_DATE, 44)}, // 173
    {"Flag11", "Flag11", FieldWord(FT_FLAG, 29)}, // 174
    {"Flag12", "Flag12", FieldWord(FT_FLAG, 30)}, // 175
    {"Flag13", "Flag13", FieldWord(FT_FLAG, 31)}, // 176
    {"Flag14", "Flag14", FieldWord(FT_FLAG, 32)}, // 177
    {"Flag15", "Flag15", FieldWord(FT_FLAG, 33)}, // 178
    {"Flag16", "Flag16", FieldWord(FT_FLAG, 34)}, // 179
    {"Flag17", "Flag17", FieldWord(FT_FLAG, 35)}, // 180
    {"Flag18", "Flag18", FieldWord(FT_FLAG, 36)}, // 181
    {"Flag19", "Flag19", FieldWord(FT_FLAG, 37)}, // 182
    {"Flag20", "Flag20", FieldWord(FT_FLAG, 38)}, // 183
    {"Number6", "Number6", FieldWord(FT_NUMBER, 5)}, // 184
    {"Number7", "Number7", FieldWord(FT_NUMBER, 6)}, // 185
    {"Number8", "Number8", FieldWord(FT_NUMBER, 7)}, // 186
    {"Number9", "Number9", FieldWord(FT_NUMBER, 8)}, // 187
    {"Number10", "Number10", FieldWord(FT_NUMBER, 9)}, // 188
    {"Number11", "Number11", FieldWord(FT_NUMBER, 10)}, // 189
    {"Number12", "Number12", FieldWord(FT_NUMBER, 11)}, // 190
    {"Number13", "Number13", FieldWord(FT_NUMBER, 12)}, // 191
    {"Number14", "Number14", FieldWord(FT_NUMBER, 13)}, // 192
    {"Number15", "Number15", FieldWord(FT_NUMBER, 14)}, // 193
    {"Number16", "Number16", FieldWord(FT_NUMBER, 15)}, // 194
    {"Number17", "Number17", FieldWord(FT_NUMBER, 16)}, // 195
    {"Number18", "Number18", FieldWord(FT_NUMBER, 17)}, // 196
    {"Number19", "Number19", FieldWord(FT_NUMBER, 18)}, // 197
    {"Number20", "Number20", FieldWord(FT_NUMBER, 19)}, // 198
    {"Text11", "Text11", FieldWord(FT_TEXT, 20)}, // 199
    {"Text12", "Text12", FieldWord(FT_TEXT, 21)}, // 200
    {"Text13", "Text13", FieldWord(FT_TEXT, 22)}, // 201
    {"Text14", "Text14", FieldWord(FT_TEXT, 23)}, // 202
    {"Text15", "Text15", FieldWord(FT_TEXT, 24)}, // 203
    {"Text16", "Text16", FieldWord(FT_TEXT, 25)}, // 204
    {"Text17", "Text17", FieldWord(FT_TEXT, 26)}, // 205
    {"Text18", "Text18", FieldWord(FT_TEXT, 27)}, // 206
    {"Text19", "Text19", FieldWord(FT_TEXT, 28)}, // 207
    {"Text20", "Text20", FieldWord(FT_TEXT, 29)}, // 208
    {"Text21", "Text21", FieldWord(FT_TEXT, 30)}, // 209
    {"Text22", "Text22", FieldWord(FT_TEXT, 31)}, // 210
    {"Text23", "Text23", FieldWord(FT_TEXT, 32)}, // 211
    {"Text24", "Text24", FieldWord(FT_TEXT, 33)}, // 212
    {"Text25", "Text25", FieldWord(FT_TEXT, 34)}, // 213
    {"Text26", "Text26", FieldWord(FT_TEXT, 35)}, // 214
    {"Text27", "Text27", FieldWord(FT_TEXT, 36)}, // 215
    {"Text28", "Text28", FieldWord(FT_TEXT, 37)}, // 216
    {"Text29", "Text29", FieldWord(FT_TEXT, 38)}, // 217
    {"Text30", "Text30", FieldWord(FT_TEXT, 39)}, // 218
    {"ResourcePhonetics", "Resource Phonetics", FieldWord(FT_COMPUTED, 0)}, // 219
    {"AssignmentDelay", "Assignment Delay", FieldWord(FT_DURATION, 20)}, // 220
    {"AssignmentUnits", "Assignment Units", FieldWord(FT_PERCENT, 2)}, // 221
    {"CostRateTable", "Cost Rate Table", FieldWord(FT_ENUM, 5)}, // 222
    {"PreleveledStart", "Preleveled Start", FieldWord(FT_DATE, 45)}, // 223
    {"PreleveledFinish", "Preleveled Finish", FieldWord(FT_DATE, 46)}, // 224
    {"WBSPredecesors", "WBS Predecessors", FieldWord(FT_LINK_LIST, 4)}, // 225
    {"WBSSuccessors", "WBS Successors", FieldWord(FT_LINK_LIST, 5)}, // 226
    {"Deadline", "Deadline", FieldWord(FT_DATE, 47)}, // 227
    {"OutlineCode1", "Outline Code1", FieldWord(FT_TEXT, 40)}, // 228
    {"OutlineCode2", "Outline Code2", FieldWord(FT_TEXT, 41)}, // 229
    {"OutlineCode3", "Outline Code3", FieldWord(FT_TEXT, 42)}, // 230
    {"OutlineCode4", "Outline Code4", FieldWord(FT_TEXT, 43)}, // 231
    {"OutlineCode5", "Outline Code5", FieldWord(FT_TEXT, 44)}, // 232
    {"OutlineCode6", "Outline Code6", FieldWord(FT_TEXT, 45)}, // 233
    {"OutlineCode7", "Outline Code7", FieldWord(FT_TEXT, 46)}, // 234
    {"OutlineCode8", "Outline Code8", FieldWord(FT_TEXT, 47)}, // 235
    {"OutlineCode9", "Outline Code9", FieldWord(FT_TEXT, 48)}, // 236
    {"OutlineCode10", "Outline Code10", FieldWord(FT_TEXT, 49)}, // 237
    {"Status", "Status", FieldWord(FT_TEXT, 50)}, // 238
    {"PhysicalPercentComplete", "Physical % Complete", FieldWord(FT_PERCENT, 3)}, // 239
    {"SVPercent", "SVPercent", FieldWord(FT_PERCENT, 4)}, // 240
    {"CVPercent", "CVPercent", FieldWord(FT_PERCENT, 5)}, // 241
    {"CalendarUID", "Calendar", FieldWord(FT_TEXT, 52)}, // 242
    {"PageConnector", " (Page Connector)", FieldWord(FT_INTEGER, 4)}, // 243
    {"Blank", " (Blank)", FieldWord(FT_BLANK, 0)}, // 244
    {"PageNumber", "Page Number", FieldWord(FT_PAGE_NUMBER, 0)}, // 245
    {"Filename", "Filename", FieldWord(FT_FILE_NAME, 0)}, // 246
    {"DatasourceFilename", "Datasource Filename", FieldWord(FT_FILE_NAME, 1)}, // 247
    {"Chart", " (Chart)", FieldWord(FT_ENUM, 6)}, // 248
    {"LegendBorders", " (Legend: Borders)", FieldWord(FT_ENUM, 7)}, // 249
    {"LegendFields", " (Legend: Fields)", FieldWord(FT_ENUM, 8)}, // 250
    {"Name", "Name", FieldWord(FT_TEXT, 0)}, // 251
    {"Company", "Company", FieldWord(FT_TEXT, 0)}, // 252
    {"Manager", "Manager", FieldWord(FT_TEXT, 0)}, // 253
    {"Calendar", "Calendar", FieldWord(FT_ENUM, 9)}, // 254
    {"CurrentDate", "Current Date", FieldWord(FT_DATE, 0)}, // 255
    {"Start", "Project Start", FieldWord(FT_DATE, 0)}, // 256
    {"Finish", "Project Finish", FieldWord(FT_DATE, 0)}, // 257
    {"BaselineStart", "Baseline Start", FieldWord(FT_DATE, 0)}, // 258
    {"BaselineFinish", "Baseline Finish", FieldWord(FT_DATE, 0)}, // 259
    {"ActualStart", "Actual Start", FieldWord(FT_DATE, 0)}, // 260
    {"ActualFinish", "Actual Finish", FieldWord(FT_DATE, 0)}, // 261
    {"Subject", "Subject", FieldWord(FT_TEXT, 0)}, // 262
    {"Author", "Author", FieldWord(FT_TEXT, 0)}, // 263
    {"Keywords", "Keywords", FieldWord(FT_TEXT, 0)}, // 264
    {"PercentComplete", "% Complete", FieldWord(FT_PERCENT, 0)}, // 265
    {"PercentWorkComplete", "% Work Complete", FieldWord(FT_PERCENT, 0)}, // 266
    {"Work", "Total Work", FieldWord(FT_WORK, 0)}, // 267
    {"BaselineWork", "Baseline Work", FieldWord(FT_WORK, 0)}, // 268
    {"ActualWork", "Actual Work", FieldWord(FT_WORK, 0)}, // 269
    {"Duration", "Total Duration", FieldWord(FT_DURATION, 0)}, // 270
    {"BaselineDuration", "Baseline Duration", FieldWord(FT_DURATION, 0)}, // 271
    {"ActualDuration", "Actual Duration", FieldWord(FT_DURATION, 0)}, // 272
    {"StartVariance", "Start Variance", FieldWord(FT_DURATION, 0)}, // 273
    {"FinishVariance", "Finish Variance", FieldWord(FT_DURATION, 0)}, // 274
    {"Cost", "Total Cost", FieldWord(FT_COST, 0)}, // 275
    {"BaselineCost", "Baseline Cost", FieldWord(FT_COST, 0)}, // 276
    {"ActualCost", "Actual Cost", FieldWord(FT_COST, 0)}, // 277
    {"Title", "Title", FieldWord(FT_TEXT, 0)}, // 278
    {"PrintHeader", "PrintHeader", FieldWord(FT_TEXT, 0)}, // 279
    {"PrintFooter", "PrintFooter", FieldWord(FT_TEXT, 0)}, // 280
    {"Comments", "Comments", FieldWord(FT_TEXT, 0)}, // 281
    {"Resources", "TaskResourceInfo", FieldWord(FT_TEXT, 0)}, // 282
};
