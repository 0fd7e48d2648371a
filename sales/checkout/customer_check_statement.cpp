#include "customer_check_statement.h"

#include "core/data/named_statement.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <algorithm>

using namespace sql_nomeado;

namespace
{

template <class T>
Decimal somaAberta(const std::vector<T> &linhas)
{
    Decimal s;
    for (const T &l : linhas)
        s += l.aberto;
    return s;
}

QString diaMesAno(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

std::vector<ChequeVerificacao> cheques(Connection &c, const QString &sql, Valores valores)
{
    auto q = abrir(c, sql, valores);
    std::vector<ChequeVerificacao> r;
    for (int i = 0; i < q->RecordCount(); ++i)
        r.push_back({texto(*q, "CHEQUE", i), texto(*q, "TITULAR", i),
                     dbvalue::toDate(q->value(QStringLiteral("DATA"), i)), decimal(*q, "ABERTO", i)});
    return r;
}

} // namespace

Decimal DadosVerificacaoCliente::totalParcelas() const { return somaAberta(parcelas); }
Decimal DadosVerificacaoCliente::totalChequesAbertos() const { return somaAberta(chequesAbertos); }
Decimal DadosVerificacaoCliente::totalChequesDevolvidos() const { return somaAberta(chequesDevolvidos); }

DadosVerificacaoCliente LerVerificacaoCliente(Connection &c, int empresa, int cliente, const QDate &hoje)
{
    DadosVerificacaoCliente d;
    LinhaLida cl(c, QStringLiteral("SELECT CLIENTE, RAZAO, LIMITE, MOTIVO_BLOQUEIO FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    if (!cl.p("CLIENTE", cliente).abrir())
        return d;
    d.cliente = cl.i("CLIENTE");
    d.razao = cl.t("RAZAO");
    d.limite = cl.d("LIMITE");
    d.motivoBloqueio = cl.t("MOTIVO_BLOQUEIO");
    auto q = abrir(c,
                   QStringLiteral("SELECT R.TITULO, PA.PARCELA, PA.VALOR - COALESCE(PA.VALOR_RECEBIDO, 0) AS ABERTO, "
                                  "E.DESCRICAO AS ESPECIE, PA.VENCIMENTO FROM RECEBER R "
                                  "JOIN RECEBER_PARCELA PA ON PA.RECEBER = R.RECEBER "
                                  "LEFT JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE "
                                  "WHERE R.EMPRESA = :EMPRESA AND R.CLIENTE = :CLIENTE AND "
                                  "PA.VALOR > COALESCE(PA.VALOR_RECEBIDO, 0) ORDER BY PA.VENCIMENTO, R.TITULO, PA.PARCELA"),
                   {{"EMPRESA", empresa}, {"CLIENTE", cliente}});
    for (int i = 0; i < q->RecordCount(); ++i) {
        ParcelaVerificacao p;
        p.documento = texto(*q, "TITULO", i);
        p.parcela = inteiro(*q, "PARCELA", i);
        p.aberto = decimal(*q, "ABERTO", i);
        p.especie = texto(*q, "ESPECIE", i).left(3);
        p.vencimento = dbvalue::toDate(q->value(QStringLiteral("VENCIMENTO"), i));
        p.diasAtraso = p.vencimento.isValid() ? std::max(0, int(p.vencimento.daysTo(hoje))) : 0;
        d.parcelas.push_back(p);
    }
    d.chequesAbertos = cheques(c,
                               QStringLiteral("SELECT CHEQUE, TITULAR, VENCIMENTO AS DATA, VALOR AS ABERTO FROM CHEQUE "
                                              "WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE AND VENCIMENTO >= :HOJE "
                                              "ORDER BY VENCIMENTO, CODIGO"),
                               {{"EMPRESA", empresa}, {"CLIENTE", cliente}, {"HOJE", hoje}});
    d.chequesDevolvidos = cheques(c,
                                  QStringLiteral("SELECT CHEQUE, TITULAR, DATA, VALOR - COALESCE(VALOR_PAGO, 0) AS ABERTO "
                                                 "FROM VIEW_CHEQUE_DEVOLVIDO_VENDEDOR WHERE EMPRESA = :EMPRESA AND "
                                                 "CLIENTE = :CLIENTE AND COALESCE(LIBERADO, 'N') <> 'S' "
                                                 "ORDER BY DATA, CODIGO"),
                                  {{"EMPRESA", empresa}, {"CLIENTE", cliente}});
    return d;
}

bool MontarVerificacaoCliente(TextReport &rel, const DadosVerificacaoCliente &d, const QDate &hoje)
{
    constexpr int N = Estilo::Normal, B = Estilo::Negrito;
    const QString regra = Replicate(QLatin1Char('-'), 96);
    const QString mascara = QStringLiteral("###,##0.00");
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("EXTRATO");
    rel.OpcoesPreview.Preview = true;
    int L = 0;
    rel.OnNewPage = [&](int pagina) {
        rel.ImpF(1, 1, QStringLiteral("EXTRATO DO CLIENTE: ") + PadL(QString::number(d.cliente), 5, QLatin1Char('0')) +
                           QStringLiteral(" - ") + d.razao,
                 B);
        rel.ImpF(1, 77, QStringLiteral("PAGINA.:") + PadL(QString::number(pagina), 3, QLatin1Char('0')), N);
        rel.ImpF(2, 1, QStringLiteral("EMISSÃO: ") + diaMesAno(hoje), N);
        rel.ImpF(3, 1, regra, N);
        L = 4;
    };
    const auto linha = [&](int coluna, const QString &texto, int estilo = Estilo::Normal) {
        rel.ImpF(L, coluna, texto, estilo);
    };
    const auto proxima = [&] {
        if (++L > 59)
            rel.Novapagina();
    };
    rel.Abrir();
    const bool nada = d.parcelas.empty() && d.chequesAbertos.empty() && d.chequesDevolvidos.empty();
    if (nada) {
        linha(1, QStringLiteral("**************NADA CONSTA****************"), B);
        proxima();
    } else {
        linha(1, QStringLiteral("CONTAS A RECEBER"), B);
        proxima();
        for (const ParcelaVerificacao &p : d.parcelas) {
            linha(1, p.documento);
            linha(32, QString::number(p.parcela));
            rel.ImpVal(L, 37, p.aberto, mascara);
            linha(50, p.especie);
            linha(56, diaMesAno(p.vencimento));
            linha(70, QString::number(p.diasAtraso));
            proxima();
        }
        linha(1, QStringLiteral("TOTAL "), B);
        rel.ImpVal(L, 37, d.totalParcelas(), mascara, B);
        proxima();
        const auto secao = [&](const QString &titulo, const std::vector<ChequeVerificacao> &lista, const Decimal &total) {
            linha(1, titulo, B);
            proxima();
            for (const ChequeVerificacao &ch : lista) {
                linha(1, ch.cheque);
                linha(14, ch.titular.left(40));
                linha(56, diaMesAno(ch.data));
                rel.ImpVal(L, 70, ch.aberto, mascara);
                proxima();
            }
            linha(1, QStringLiteral("TOTAL "), B);
            rel.ImpVal(L, 70, total, mascara, B);
            proxima();
        };
        secao(QStringLiteral("CHEQUE EM ABERTO"), d.chequesAbertos, d.totalChequesAbertos());
        secao(QStringLiteral("CHEQUE DEVOLVIDO"), d.chequesDevolvidos, d.totalChequesDevolvidos());
    }
    linha(1, regra);
    proxima();
    const auto valor = [&](const QString &rotulo, const Decimal &v) {
        linha(1, rotulo, B);
        rel.ImpVal(L, 23, v, mascara, B);
        proxima();
    };
    valor(QStringLiteral("TOTAL GERAL: "), d.totalGeral());
    valor(QStringLiteral("LIMITE DE COMPRA R$ :"), d.limite);
    valor(QStringLiteral("VALOR  EXCEDIDO  R$ :"), d.totalGeral() - d.limite);
    if (!d.motivoBloqueio.isEmpty()) {
        linha(1, d.motivoBloqueio);
        proxima();
    }
    const bool excedido = d.limiteExcedido();
    if (excedido)
        for (const char *t : {"O LIMITE DE COMPRA FOI EXCEDIDO !", "ATENÇÃO ESTA COMPRA SERÁ BLOQUEADA...",
                              "P/ LIBERAR CHAME O ADMINISTRADOR DO SISTEMA."}) {
            linha(1, QString::fromUtf8(t), B);
            proxima();
        }
    return excedido;
}
