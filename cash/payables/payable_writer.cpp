/*
 * Turns a document and its payment plan into a PAGAR row with its PAGAR_PARCELA rows.
 * LerPlanoDoPagar reads the plan and RecusaDoPlanoDoPagar tells whether it can make instalments;
 * GravarPagarDoDocumento repeats neither that check nor the one of CentroCustoPadraoExiste, so
 * callers run them first. It opens no transaction: the caller's must span the whole call, or a
 * failure midway could leave a payable with only part of its instalments.
 */
#include "payable_writer.h"

#include "payable_numbers.h"

#include "core/data/connection.h"
#include "core/utils/text_routines.h"
#include "core/data/named_statement.h"

using namespace sql_nomeado;

PlanoDoPagar LerPlanoDoPagar(Connection &c, int plano)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT PARCELAS, INTERVALOS, TIPO, FIXAR_DIA_SEMANA, FIXAR_DIA_FIXO FROM FORMAPGTO "
                                  "WHERE FORMAPGTO = :PLANO"),
                   {{"PLANO", plano}});
    PlanoDoPagar p;
    // A missing plan comes back with `existe` false and default values, not as an error.
    if (q->IsEmpty())
        return p;
    p.existe = true;
    p.parcelas.parcelas = inteiro(*q, "PARCELAS");
    p.parcelas.intervalos = texto(*q, "INTERVALOS");
    p.parcelas.tipo = texto(*q, "TIPO");
    // Only S, in either case, turns this on; anything else counts as no.
    p.parcelas.fixarDiaSemana = texto(*q, "FIXAR_DIA_SEMANA").toUpper() == QLatin1String("S");
    p.parcelas.fixarDiaFixo = texto(*q, "FIXAR_DIA_FIXO");
    return p;
}

QStringList RecusaDoPlanoDoPagar(const PlanoDoPagar &p)
{
    if (!p.existe)
        return {QStringLiteral("Plano de Pagamento não encontrado !!!")};
    // Intervals matter only when there is at least one instalment; a plan with PARCELAS 0 passes
    // whatever its text.
    if (p.parcelas.parcelas >= 1 && !IntervalosInteiros(p.parcelas.intervalos))
        return {QStringLiteral("Os intervalos do plano de pagamento não são dias (ex.: 30-60-90) !!!"),
                QStringLiteral("Intervalos: \"%1\"").arg(p.parcelas.intervalos)};
    return {};
}

bool CentroCustoPadraoExiste(Connection &c, int empresa)
{
    return !abrir(c, QStringLiteral("SELECT CODIGO FROM CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CODIGO = 1"),
                  {{"EMPRESA", empresa}})
                ->IsEmpty();
}

int GravarPagarDoDocumento(Connection &c, const NovoPagar &p, const PlanoDoPagar &plano)
{
    auto emp = abrir(c, QStringLiteral("SELECT PLANO_PAGAR FROM EMPRESA WHERE EMPRESA = :EMPRESA"),
                     {{"EMPRESA", p.empresa}});
    // A company row that is not found gives account 0 and does not stop the writing.
    const int contaPagar = emp->IsEmpty() ? 0 : inteiro(*emp, "PLANO_PAGAR");
    // Drawn before the insert because the header, every instalment and the returned value all
    // carry it.
    const int pagar = NumeroPagar(c);
    // A negative count is stored as 0, the note is cut to 100 characters and the user and terminal
    // to 30. The time is rebuilt from hour, minute and second, which drops the milliseconds.
    executar(c,
             QStringLiteral("INSERT INTO PAGAR (EMPRESA, PAGAR, FORNECEDOR, TITULO, EMISSAO, TOTAL, PLANO, PARCELAS, "
                            "ESPECIE, PLANO_CONTAS, CENTROCUSTO, ANOTACAO, COMPRA, LANCTO_USUARIO, LANCTO_TERMINAL, "
                            "LANCTO_DATA, LANCTO_HORA) VALUES (:EMPRESA, :PAGAR, :FORNECEDOR, :TITULO, :EMISSAO, "
                            ":TOTAL, :PLANO, :PARCELAS, :ESPECIE, :CONTA, 1, :ANOTACAO, :COMPRA, :USUARIO, "
                            ":TERMINAL, :DATA, :HORA)"),
             {{"EMPRESA", p.empresa},
              {"PAGAR", pagar},
              {"FORNECEDOR", p.fornecedor},
              {"TITULO", p.titulo},
              {"EMISSAO", p.emissao},
              {"TOTAL", dec(p.total)},
              {"PLANO", p.plano},
              {"PARCELAS", std::max(0, plano.parcelas.parcelas)},
              {"ESPECIE", p.especie},
              {"CONTA", contaPagar},
              {"ANOTACAO", p.anotacao.left(100)},
              {"COMPRA", p.compra},
              {"USUARIO", NomeProprio(p.usuario).left(30)},
              {"TERMINAL", NomeProprio(p.terminal).left(30)},
              {"DATA", p.hoje},
              {"HORA", QTime(p.agora.hour(), p.agora.minute(), p.agora.second())}});
    // Prepared once and run for each instalment with new values; the amounts paid and discounted
    // start at 0 in the statement itself.
    auto parcela = preparar(c,
                            QStringLiteral("INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                           "VALOR_PAGO, VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, BOLETO) VALUES "
                                           "(:FATURA, :PAGAR, :PARCELA, :VALOR, :VENCIMENTO, :DIAS, 0, 0, 0, 0, '')"),
                            {});
    for (const ParcelaGerada &g : GerarParcelas(p.total, plano.parcelas, p.emissao)) {
        // Each instalment draws its own FATURA, the number by which settlements address it, while
        // PAGAR is the same on all.
        parcela->setParam(QStringLiteral("FATURA"), NumeroFaturaPagar(c));
        parcela->setParam(QStringLiteral("PAGAR"), pagar);
        parcela->setParam(QStringLiteral("PARCELA"), g.parcela);
        parcela->setParam(QStringLiteral("VALOR"), dec(g.valor));
        parcela->setParam(QStringLiteral("VENCIMENTO"), g.vencimento);
        parcela->setParam(QStringLiteral("DIAS"), g.dias);
        parcela->ExecSQL();
    }
    return pagar;
}
