/*
 * Writes a receivable title and its instalments as one RECEBER row followed by a RECEBER_PARCELA
 * row per instalment. The title goes first because its number, drawn beforehand, is what ties the
 * instalment rows to it. Nothing is committed here, so a failure halfway is the caller's
 * transaction to undo.
 */
#include "receivable_writer.h"

#include "receivable_numbers.h"

#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

#include <QTime>

using namespace sql_nomeado;

int EscreverReceber(Connection &c, const TituloReceber &t)
{
    // Rounded once, before both uses: the same amount goes into TOTAL and is split by
    // GerarParcelas, so the title and the sum of its instalments cannot drift apart by a cent.
    const Decimal valor = ArredondarDinheiro(t.total);
    const int receber = NumeroReceber(c);
    const QTime agora = QTime::currentTime();
    executar(c,
             QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                            "PLANO_CONTAS, ANOTACAO, PEDIDO, OS, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, "
                            "LANCTO_HORA) VALUES (:RECEBER, :EMPRESA, :CLIENTE, :TITULO, :EMISSAO, :TOTAL, :PLANO, "
                            ":ESPECIE, :PLANO_CONTAS, :ANOTACAO, :PEDIDO, :OS, :USUARIO, :TERMINAL, :DATA, :HORA)"),
             {{"RECEBER", receber},
              {"EMPRESA", t.empresa},
              {"CLIENTE", t.cliente},
              {"TITULO", t.titulo.left(30)},
              {"EMISSAO", t.emissao},
              {"TOTAL", dec(valor)},
              {"PLANO", t.formapgto},
              {"ESPECIE", t.especie},
              {"PLANO_CONTAS", t.planoContas},
              {"ANOTACAO", t.anotacao.left(100)},
              {"PEDIDO", t.pedido},
              {"OS", t.os},
              {"USUARIO", NomeProprio(t.usuario).left(30)},
              {"TERMINAL", NomeProprio(t.terminal).left(30)},
              {"DATA", t.emissao},
              {"HORA", QTime(agora.hour(), agora.minute(), agora.second())}});

    // Prepared once with the values shared by the whole title; the loop below changes just the
    // five that differ per instalment. The received and discount columns start at zero, so a new
    // instalment is open for its full value.
    auto parcela = preparar(c,
                            QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, "
                                           "DIAS, VALOR_RECEBIDO, VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, "
                                           "CODIGO_COBRANCA) VALUES (:FATURA, :RECEBER, :PARCELA, :VALOR, :VENCIMENTO, "
                                           ":DIAS, 0, 0, 0, :BANCO, :CODIGO_COBRANCA)"),
                            {{"RECEBER", receber}, {"BANCO", t.banco}, {"CODIGO_COBRANCA", t.codigoCobranca}});
    for (const ParcelaGerada &p : GerarParcelas(valor, t.plano, t.emissao)) {
        parcela->setParam(QStringLiteral("FATURA"), NumeroFaturaReceber(c));
        parcela->setParam(QStringLiteral("PARCELA"), p.parcela);
        parcela->setParam(QStringLiteral("VALOR"), dec(p.valor));
        parcela->setParam(QStringLiteral("VENCIMENTO"), p.vencimento);
        parcela->setParam(QStringLiteral("DIAS"), p.dias);
        parcela->ExecSQL();
    }
    // Set after the last insert, so an exception on the way leaves the earlier selection in place.
    ReceberSelecionado = receber;
    return receber;
}
