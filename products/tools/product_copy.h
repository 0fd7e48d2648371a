// Copying products to another company under the same code: one product, or
// every product of a brand. Nothing is written when the copy is refused.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <stdexcept>

class Connection;

// a copy refused before anything was written, with the text for the user
class ErroReplicacao : public std::runtime_error
{
public:
    explicit ErroReplicacao(const QString &texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString &texto() const { return texto_; }

private:
    QString texto_;
};

// the company's legal name; empty when there is no such company
QString RazaoEmpresa(Connection &c, int empresa);

// Copies product `produto` of company `origem` to `destino` with its prices
// and no stock. Refused when the product or the destination company does not
// exist, or the destination already has the code.
void ReplicarProduto(Connection &c, int origem, int produto, int destino);

// Copies every product of brand `marca` of company `origem` to `destino`
// with its stock, in one transaction, after raising GEN_PRODUTO to the
// highest code of any company. Refused, naming the first one, when any of
// them is already in the destination; refused when the destination does not
// exist. Answers how many were copied.
int ReplicarMarca(Connection &c, int origem, long long marca, int destino);
#pragma GCC visibility pop
