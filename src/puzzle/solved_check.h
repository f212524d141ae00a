// Recognising a solved picture, celebrating it and marking it solved.
#pragma once

// "This picture is already solved - choose another one."
extern const char* const alreadySolvedMessage;

// Counts, for each picture, the cubes showing it upright; plays the sequence
// of a newly completed picture (which then waits for a press to be marked),
// or shows the message for one already marked; redraws the progress strip.
// True when a sequence played.
bool checkSolvedPictures();

// The glow of picture k's thumbnail and the banner; blocks for 295 frames.
void playSolvedSequence(int k);

// How many cubes show picture k upright on their front face.
int countCubesShowing(int k);
// The progress strip and the message line as the board now stands, for the
// screen drawn whole: the message for a marked picture, the banner of one
// celebrated and not yet marked.
void drawBoardMessages();
