// The characters of the adapter's text mode (code page 437) as Unicode, so
// that text cells show in a monospace font of the page. Cell 0 is blank.
'use strict';

const CodePage437 = Array.from(' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼' +
                               ' !"#$%&\'()*+,-./0123456789:;<=>?' +
                               '@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_' +
                               '`abcdefghijklmnopqrstuvwxyz{|}~⌂' +
                               'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ' +
                               'áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐' +
                               '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
                               'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0');
