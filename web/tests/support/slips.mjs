// Slips students make, each with the input they meant: the fixes' tests in
// Node and in the page share them.
export const SLIPS = [
  ["a comma ends a schema line mid-list", "A,B\nB,C,\nC,D\n\nC->D\n", "A,B\nB,C\nC,D\n\nC->D\n"],
  ["a separator line holding a blank", "A,B\nB,C\n \nB->C\n", "A,B\nB,C\n\nB->C\n"],
  ["names separated by blanks", "A B C\nC,D\n\nA->D\n", "A,B,C\nC,D\n\nA->D\n"],
  ["blanks on a left side", "A,B\nB,C\n\nA B->C\n", "A,B\nB,C\n\nA,B->C\n"],
  ["a long arrow", "A,B\nB,C\n\nB-->C\n", "A,B\nB,C\n\nB->C\n"],
  ["a bare >", "A,B\nB,C\n\nB>C\n", "A,B\nB,C\n\nB->C\n"],
  ["a minus for the arrow", "A,B\nB,C\n\nB-C\n", "A,B\nB,C\n\nB->C\n"],
  ["a no-break space", "A,B\nB,\u00A0C\n\nB->C\n", "A,B\nB,C\n\nB->C\n"],
  ["two empty lines", "A,B\nB,C\n\n\nB->C\n", "A,B\nB,C\n\nB->C\n"],
  ["a comma before the arrow", "A,B\nB,C\n\nA,B,->C\n", "A,B\nB,C\n\nA,B->C\n"],
  ["the empty line is missing", "A,B\nB,C\nB->C\n", "A,B\nB,C\n\nB->C\n"],
  ["a slide's arrow and a blank", "A,B\nB,C\n\nB →C\n", "A,B\nB,C\n\nB->C\n"],
  ["a slide's multivalued arrow", "A,B\nB,C\n\nB↠C\n", "A,B\nB,C\n\nB->>C\n"],
  ["letter case", "X,Y\nY,Z\n\nx->Z\n", "X,Y\nY,Z\n\nX->Z\n"],
  ["blanks after commas and around the arrow", "A, B, C\nC, D\n\nA -> D\n", "A,B,C\nC,D\n\nA->D\n"],
  ["letter case in a schema", "A,B\nb,C\n\nB->C\n", "A,B\nB,C\n\nB->C\n"],
  ["letter case in a schema and a dependency", "A,B\nb,c\n\nB->C\n", "A,B\nB,c\n\nB->c\n"],
  ["textbook notation", "R1(P,Q)\nQ,R\n\nQ->R\n", "P,Q\nQ,R\n\nQ->R\n"],
  ["the relation's own line", "R(A,B,C,D)\nA,B\nC,D\n\nA->B\nC->D\n", "A,B\nC,D\n\nA->B\nC->D\n"],
  ["a whole textbook statement", "R(A,B,C,D)\nR1 = {A,B}\nR2 = {C,D}\n\nF = {A->B, C->D}\n",
    "A,B\nC,D\n\nA->B\nC->D\n"],
  ["schemas of letters run together below the relation", "R(A,B,C)\nAB\nBC\n\nF = {A,B->C,B->A}\n",
    "A,B\nB,C\n\nA,B->C\nB->A\n"],
  ["schemas of letters run together", "AB\nBC\n\nA->B\nB->C\n", "A,B\nB,C\n\nA->B\nB->C\n"],
  ["the relation's line and named schemas", "R = (A,B,C)\nR1(A,B)\nR2(B,C)\n\nA->B\n",
    "A,B\nB,C\n\nA->B\n"],
  ["two dependencies on a line", "A,B\nB,C\n\nA->B;B->C\n", "A,B\nB,C\n\nA->B\nB->C\n"],
  ["a carriage return inside a line", "A,B\rC\nB,C\n\nB->C\n", "A,B\nC\nB,C\n\nB->C\n"],
  ["old Mac line ends", "A,B\rB,C\r\rB->C\r", "A,B\nB,C\n\nB->C\n"],
  ["a textbook statement with slides' arrows and no empty line",
    "R(A,B,C,D)\nR1(A,B)\nR2(B,C)\nR3(C,D)\nF = {A→B, B→C, C→D}\n",
    "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\n"],
  ["slides' multivalued arrows with blanks", "A,B,C,G,H,I\n\nA ↠ B\nB ↠ H,I\nC,G ↠ H\n",
    "A,B,C,G,H,I\n\nA->>B\nB->>H,I\nC,G->>H\n"],
  ["names run together on multivalued lines", "A,B,C,G,H,I\n\nB↠HI\nCG↠H\n",
    "A,B,C,G,H,I\n\nB->>H,I\nC,G->>H\n"],
  ["ASCII multivalued arrows with blanks", "A,B,C\nA,C\n\nA ->> b\n", "A,B,C\nA,C\n\nA->>B\n"],
  ["a multivalued arrow of two arrows", "Course,Teacher,Book\n\nCourse →→ Teacher\n",
    "Course,Teacher,Book\n\nCourse->>Teacher\n"],
  ["a decomposition on one line below the relation", "R(A,B,C,D)\nρ = {AB, BC, CD}\n\nF = {A→B, B→C, C→D}\n",
    "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\n"],
  ["a decomposition of named schemas on one line", "R(A,B,C)\nD = (R1(A,B), R2(B,C))\n\nA->B\n",
    "A,B\nB,C\n\nA->B\n"],
  ["a decomposition as a set of sets", "{{A,B}, {B,C}}\n\nA->B\n", "A,B\nB,C\n\nA->B\n"],
  ["a decomposition of letters run together", "{AB, BC}\n\nA->B\n", "A,B\nB,C\n\nA->B\n"],
  ["a long multivalued arrow", "A,B\nA,C\n\nA-->>C\n", "A,B\nA,C\n\nA->>C\n"],
  ["a multivalued arrow typed as two", "A,B\nA,C\n\nA->->C\n", "A,B\nA,C\n\nA->>C\n"],
];

// Which of the offered fixes a student clicks: the first, the last, or one
// drawn by a seeded generator, so that a failure can be replayed. Each
// makes a fresh chooser: count -> index.
export const CLICK_ORDERS = {
  "first to last": () => () => 0,
  "last to first": () => (count) => count - 1,
  "seeded random": () => {
    let seed = 20240229;
    return (count) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed % count;
    };
  },
};
