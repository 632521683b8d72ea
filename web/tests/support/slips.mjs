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
  ["letter case", "X,Y\nY,Z\n\nx->Z\n", "X,Y\nY,Z\n\nX->Z\n"],
  ["textbook notation", "R1(P,Q)\nQ,R\n\nQ->R\n", "P,Q\nQ,R\n\nQ->R\n"],
  ["the relation's own line", "R(A,B,C,D)\nA,B\nC,D\n\nA->B\nC->D\n", "A,B\nC,D\n\nA->B\nC->D\n"],
  ["the relation's line and named schemas", "R = (A,B,C)\nR1(A,B)\nR2(B,C)\n\nA->B\n",
    "A,B\nB,C\n\nA->B\n"],
  ["two dependencies on a line", "A,B\nB,C\n\nA->B;B->C\n", "A,B\nB,C\n\nA->B\nB->C\n"],
  ["a carriage return inside a line", "A,B\rC\nB,C\n\nB->C\n", "A,B\nC\nB,C\n\nB->C\n"],
  ["old Mac line ends", "A,B\rB,C\r\rB->C\r", "A,B\nB,C\n\nB->C\n"],
];
