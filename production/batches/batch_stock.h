// What acts on a whole production batch (PRODUCAO and its PRODUCAO_ITEM
// rows), on the database only, for both batch forms: the number of a new
// batch, the approval that puts the made quantities into stock and takes
// their components out, the cancellation and the delete that undo exactly
// that once. Each is one transaction on the caller's connection with the
// batch's row locked and its state read under the lock, run again whole
// when it meets another workstation's; a refusal leaves nothing written.
//
// A batch counts as approved while SITUACAO is "S" and it was not
// cancelled; it counts as cancelled with SITUACAO "C" or with CANCELADA "S"
// (the older form's mark). Stock moves through MovimentoEstoque only: each
// item's product in by its quantity, each component of its composition
// (PRODUTO_COMPOSTO of the batch's company) out by item quantity x the
// composition's quantity, exactly. An item that names the production order
// (ORDEM_PRODUCAO, an order of the batch's company) whose output it
// records moves nothing: the order's approval put that output into stock.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <map>

class Connection;

// which of the two batch forms acts: they mark the approval and the
// cancellation differently
enum class FormaLote {
    Producao, // TLCT_PRODUCAO: cancellation in SITUACAO "C"
    Antiga,   // TLOTE_PRODUCAO: APROVADA on approval, CANCELADA "S" and CANCELAMENTO on cancellation
};

struct ResultadoLoteProducao {
    bool ok = false;
    QString mensagem;         // the refusal, as the user is told it
    bool informacao = false;  // told as information (else a warning)
};

// the state of a batch as both forms read it
enum class EstadoLote { Inexistente, Aberto, Aprovado, Cancelado };
EstadoLote EstadoDoLote(const QString &situacao, const QString &cancelada);
// "ABERTA !!!" for "N", "APROVADO" for "S", empty otherwise
QString NomeSituacaoLoteProducao(const QString &situacao);

// the state of the company's batch as stored (read, not locked)
EstadoLote LerEstadoLote(Connection &conexao, int empresa, int producao);
// the batch's row locked for the rest of the caller's transaction and its
// state read under the lock
EstadoLote TravarLote(Connection &conexao, int empresa, int producao);

// The number of a new batch of the company from GEN_PRODUCAO (never set
// back): a number that already belongs to a batch of the company is
// skipped, so a new batch never hangs its items on another.
int NumeroNovoLote(Connection &conexao, int empresa);

// What the company's batch moves in stock: by product, signed (in above
// 0, out below); a product both made and used nets out.
std::map<int, Decimal> MovimentoDoLote(Connection &conexao, int empresa, int producao);

ResultadoLoteProducao AprovarLote(Connection &conexao, int empresa, int producao, FormaLote forma);
// stock undone only for an approved batch; an open one is only marked
ResultadoLoteProducao CancelarLote(Connection &conexao, int empresa, int producao, FormaLote forma);
// the batch and its items gone, the stock of an approved one undone first
ResultadoLoteProducao ExcluirLote(Connection &conexao, int empresa, int producao);

// the texts the routines answer
namespace textos_lote {
inline const char *JaAprovado = "O Lote Ja Foi Aprovado !!!";
inline const char *EmEstoque = "ESTA PRODUÇÃO JÁ ESTA EM ESTOQUE";
inline const char *Cancelado = "Atenção: este lote de produção está cancelado !";
inline const char *NaoEncontrado = "Atenção: lote de produção não encontrado !";
inline const char *Aprovado = "Lote aprovado: estoque atualizado !";
inline const char *CanceladoAgora = "Lote cancelado !";
inline const char *Excluido = "Lote excluído !";
inline const char *AlteradoPorOutro =
    "Atenção: o lote foi alterado em outra estação (aprovado ou cancelado); abra-o novamente.";
} // namespace textos_lote
#pragma GCC visibility pop
