// Copying one company's chart of accounts into another (no widgets), in one
// transaction: either every missing account is copied or nothing is.
// The replication keeps the origin's access codes; the copy gives each
// account a new code from GEN_PLANO_CONTAS. An account whose code CONTA the
// destination already has is not copied again, so a second copy into the
// same company is refused instead of doubling the chart.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

class Connection;

namespace PlanoContas {

enum class ModoCopia { MesmosCodigos, NovosCodigos };

struct ResultadoCopia {
    int copiadas = 0;
    int existentes = 0; // accounts of the origin the destination already had
    // true when the destination already had every account: nothing written
    bool recusada = false;
};

inline const QString PerguntaDestinoComPlano =
    QStringLiteral("A EMPRESA DESTINO JÁ POSSUI PLANO DE CONTAS.\rDESEJA COPIAR AS CONTAS QUE ELA NÃO POSSUI?");
inline const QString AvisoPlanoJaCopiado = QStringLiteral("O PLANO DE CONTAS JÁ FOI COPIADO PARA ESTA EMPRESA !!!");

int ContasDaEmpresa(Connection &c, int empresa);

// copies ATIVA, TIPO, LANCTO, DESCRICAO, CONTA and ABERTURA of the origin's
// accounts (by CODIGO) into the destination; the other columns are the
// destination's to fill
ResultadoCopia CopiarPlano(Connection &c, int origem, int destino, ModoCopia modo);

} // namespace PlanoContas
#pragma GCC visibility pop
