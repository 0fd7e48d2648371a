// The picture tiles of the main window: where each stands, what it checks
// before opening its form and the picture it shows.
#pragma once
#pragma GCC visibility push(default)

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <span>

enum class VerificacaoTile {
    Nenhuma, // opens for everyone
    Item,    // AcessoMenu with the menu item's name, "Acesso negado !!!" warning
    Super,   // only when UsuarioSuper is "S", "Acesso negado !!!" plain message
    Login,   // the user switch
};

struct Tile {
    const char *nome;   // cmdReceber ...
    int linha, coluna;  // 1-based place in the grid
    VerificacaoTile verificacao;
    const char *item;   // the menu item of the check
    const char *classe; // the form it opens
    const char *titulo; // what its picture says
    const char *subtitulo;
};

std::span<const Tile> TilesPrincipais();
const Tile *TilePrincipal(const QString &nome);

inline constexpr int LarguraTile = 187;
inline constexpr int AlturaTile = 108;
inline constexpr int EsquerdaTiles[5] = {272, 464, 656, 848, 1040};
inline constexpr int TopoTiles[5] = {114, 226, 338, 450, 562};

// the stored picture of the tile: its title and what it opens, on the
// colour of its area
QPixmap FiguraTile(const Tile &t);
// the tile's picture as its button's icon, drawn each time the button
// paints it: the main window keeps none of the figures between paints
QIcon IconeTile(const Tile &t);
#pragma GCC visibility pop
