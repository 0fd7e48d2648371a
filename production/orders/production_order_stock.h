// What acts on a whole production order, on the database only (the form
// asks and tells): the approval that puts the rewound quantity into the
// product's stock and takes the raw materials out, the supervisor's return
// that puts back exactly what the approval moved, and the sales order made
// from an order for stock. Each is one transaction on the caller's
// connection, with the order's row locked and its situation read under the
// lock, run again whole when it meets another workstation's; a refusal
// leaves nothing written.
#pragma once

#include "core/data/decimal.h"

#include <QString>

class Connection;

struct ResultadoOrdemProducao {
    bool ok = false;
    QString mensagem;             // the refusal, as the user is told it
    bool informacao = false;      // told as information (else a warning)
    bool focarRebobinagem = false; // the rewinding grid is where to go
    int pedido = 0;               // the sales order made
};

// The approval of the company's order `numero`, refused in this order: a
// blocked order ("B"), an order approved already (unless its process is
// "Estoque", which then stops at the process check), one without rewinding
// rows, one whose process is not "20 - Finalizado". Moves the stock of the
// product (the sum of the rewound quantities, in) and of every raw material
// (its square metres, or square metres / factor to 3 places for a
// material that converts, out) in one move; records what it moved in
// ORDEM_PRODUCAO_ESTOQUE; stamps SITUACAO "S" and the approval's date and time.
ResultadoOrdemProducao AprovarOrdemProducao(Connection &conexao, int empresa, int numero);

// The return of an approved order, for a supervisor: the stock moved back
// as the approval recorded it (an order approved before the record was kept
// is recomputed from its rows and the factors of now), SITUACAO "D".
ResultadoOrdemProducao DevolverOrdemProducao(Connection &conexao, int empresa, int numero, bool supervisor);

// A sales order (pending, "N") of one item, the order's product and
// quantity at price 0, for the order's customer and salesperson, and the
// order's PEDIDO set to it; refused when PEDIDO is above 0 already.
ResultadoOrdemProducao GerarPedidoDaOrdemProducao(Connection &conexao, int empresa, int numero,
                                                  const QString &usuario, const QString &terminal);

// the texts the routines answer
namespace textos_producao {
inline const char *Bloqueada = "Bloqueado !!!\rSolicite autorização do Supervisor !!!";
inline const char *JaAprovada = "Ordem de Serviço Já Foi Aprovada !!!";
inline const char *SemRebobinagem = "Informe a rebobinagem !!!";
inline const char *ProcessoInvalido =
    "Atenção: Para Aprovar a ordem de produção\rO Processo deve esta(Finalizado ou Estoque) !";
inline const char *AcessoNegado = "Acesso negado !!!";
inline const char *NaoAprovada = "Atenção: Ainda não foi aprovada !!!";
inline const char *NaoEncontrada = "Atenção: Ordem de produção não encontrada !";
inline const char *Concluido = "Concluído !!!";
inline const char *CancelarAprovada = "Ordem de produção aprovada: faça a devolução antes de cancelar !";
} // namespace textos_producao
