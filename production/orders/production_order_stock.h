// What acts on a whole production order, on the database only (the form
// asks and tells): the approval that puts the rewound quantity into the
// product's stock and takes the raw materials out, the supervisor's return
// that puts back exactly what the approval moved, and the sales order made
// from an order for stock. Each is one transaction on the caller's
// connection, with the order's row locked and its situation read under the
// lock, run again whole when it meets another workstation's; a refusal
// leaves nothing written.
#pragma once
#pragma GCC visibility push(default)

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

// The conversion of an approved order's production into `destino`:
// `quantidade` target units (as a whole number) in, quantity x the
// product's factor out, recorded in ORDEM_PRODUCAO_ESTOQUE, the order's
// CONVERTER_PRODUTO and CONVERTER_QUANTIDADE written. Refused, in this
// order: the target is the product made; more than the stock's estimate;
// an order not approved; a product not marked to convert; a conversion
// that stands. VerificarConversao makes the same checks without writing
// (before the user is asked), answering the refusal (empty: none).
QString VerificarConversao(Connection &conexao, int empresa, int numero, int destino, const Decimal &quantidade,
                           const QString &usuario);
ResultadoOrdemProducao ConverterOrdemProducao(Connection &conexao, int empresa, int numero, int destino,
                                              const Decimal &quantidade, const QString &usuario);
// The reversion, for a supervisor, of the conversion that stands: exactly
// what it moved put back; refused without one.
ResultadoOrdemProducao ReverterConversaoOrdemProducao(Connection &conexao, int empresa, int numero, bool supervisor);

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
inline const char *JaConvertida = "Atenção: a produção desta ordem já foi convertida !";
inline const char *SemConversao = "Atenção: não há conversão desta ordem para reverter !";
inline const char *ConvertidaAntesDaDevolucao = "Atenção: reverta a conversão antes da devolução !";
inline const char *CancelarAprovada = "Ordem de produção aprovada: faça a devolução antes de cancelar !";
} // namespace textos_producao
#pragma GCC visibility pop
