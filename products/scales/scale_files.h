// The price files the retail scales' loading software reads: the products of
// the working company marked for the scale (BALANCA "S"), one fixed-width
// line each, in the Filizola (39 characters, "cadtxt.txt") or the Toledo
// layout (329 characters, "txtitens.txt"), Windows-1252, CR LF, written
// whole under a temporary name and renamed. A product whose code or price
// does not fit its numeric field is left out and listed, never written
// with a wrong code or price.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>
#include <QStringList>

class Connection;

enum class LayoutBalanca { Filizola, Toledo };

struct ProdutoBalanca {
    long long produto = 0;
    QString descricao;
    Decimal preco;
};

// "###0.00" with only its digits kept: 12,50 -> "1250"
QString DigitosPrecoBalanca(const Decimal &preco);

// the line of the product; RegistroFixo::CampoInvalido when the code or the
// price does not fit (the description is cut to its field)
QString LinhaBalanca(LayoutBalanca layout, const ProdutoBalanca &p);

// "c:\balanca\cadtxt.txt" or "c:\balanca\txtitens.txt" of the installation
QString ArquivoBalanca(LayoutBalanca layout);

struct ResultadoBalanca {
    QString caminho;
    int gravados = 0;
    QStringList recusados; // "código - descrição: reason" of each product left out
};

// Writes the file of the layout for the company's scale products, in
// product-code order, creating its folder when missing; throws
// RegistroFixo::ArquivoInvalido when the folder or the file cannot be
// written (the file then keeps what it held).
ResultadoBalanca GerarArquivoBalanca(Connection &c, int empresa, LayoutBalanca layout);
#pragma GCC visibility pop
