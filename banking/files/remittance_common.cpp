#include "remittance_common.h"

#include "core/config/deployment.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace
{

QString txt(const Query &q, const char *c, int row = 0)
{
    return dbvalue::toString(q.value(QString::fromLatin1(c), row)).trimmed();
}
int num(const Query &q, const char *c, int row = 0) { return int(dbvalue::toInt(q.value(QString::fromLatin1(c), row))); }
Decimal dec(const Query &q, const char *c, int row = 0) { return dbvalue::toDecimal(q.value(QString::fromLatin1(c), row)); }
QDate dat(const Query &q, const char *c, int row = 0) { return dbvalue::toDate(q.value(QString::fromLatin1(c), row)); }

// the columns of an instalment to send; :EMPRESA and the conditions follow
const QString kSelecaoParcelas = QStringLiteral(
    "SELECT B.CODIGO_COBRANCA, E.EMPRESA, E.RAZAO AS EMPRESA_NOME, E.CNPJ AS EMPRESA_CNPJ, B.BANCO, "
    "BC.NOME AS NOME_BANCO, R.RECEBER, R.PEDIDO, R.CLIENTE, R.EMISSAO, R.TITULO, R.ANOTACAO, "
    "C.RAZAO AS CLIENTE_NOME, C.FANTASIA AS CLIENTE_FANTASIA, C.PESSOA AS CLIENTE_PESSOA, "
    "C.EMAIL_FINANCEIRO AS CLIENTE_EMAIL, C.CNPJ AS CLIENTE_CNPJ, C.CPF AS CLIENTE_CPF, "
    "C.ENDERECO AS CLIENTE_ENDERECO, C.NUMERO AS CLIENTE_NUMERO, C.BAIRRO AS CLIENTE_BAIRRO, C.CEP AS CLIENTE_CEP, "
    "C.FONEIII AS CLIENTE_CELULAR, CI.DESCRICAO AS CLIENTE_CIDADE, CI.UF AS CLIENTE_UF, "
    "PA.FATURA, PA.PARCELA, PA.VALOR, PA.VALOR_RECEBIDO, PA.VENCIMENTO, PA.VALOR_DESCONTO, "
    "F.PARCELAS, F.JURO_MORA, F.MULTA, B.AGENCIA, B.AGENCIA_DIGITO, B.CONTA, B.CONTA_DIGITO, B.CEDENTE, "
    "B.CEDENTE_DIGITO, B.CONVENIO, B.COOPERADO, B.ESPECIE, B.CARTEIRA, B.MOEDA, B.TEXTO_MSG_1, B.TEXTO_MSG_2, B.TEXTO_MSG_3, "
    "B.TEXTO_MSG_4, B.TEXTO_MSG_5 "
    "FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
    "JOIN EMPRESA E ON E.EMPRESA = R.EMPRESA "
    "JOIN BOLETO B ON B.EMPRESA = R.EMPRESA AND B.CODIGO_COBRANCA = PA.CODIGO_COBRANCA "
    "LEFT JOIN BANCO BC ON BC.BANCO = B.BANCO "
    "LEFT JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
    "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
    "WHERE R.EMPRESA = :EMPRESA AND PA.VALOR > COALESCE(PA.VALOR_RECEBIDO, 0) ");
// what keeps an open instalment out of a remittance: a part already received
// (the bank would register the whole value again) or an earlier remittance
// that sent it
const QString kNaoEnviada = QStringLiteral(
    "AND COALESCE(PA.VALOR_RECEBIDO, 0) = 0 AND NOT EXISTS (SELECT 1 FROM REMESSA_PARCELA RP WHERE RP.EMPRESA = "
    "R.EMPRESA AND RP.CODIGO_COBRANCA = PA.CODIGO_COBRANCA AND RP.FATURA = PA.FATURA) ");

std::vector<ParcelaRemessa> lerParcelas(Query &q)
{
    q.Open();
    std::vector<ParcelaRemessa> r;
    r.reserve(q.rows().size());
    for (int i = 0; i < q.RecordCount(); ++i) {
        ParcelaRemessa p;
        p.codigoCobranca = num(q, "CODIGO_COBRANCA", i);
        p.empresa = num(q, "EMPRESA", i);
        p.empresaNome = txt(q, "EMPRESA_NOME", i);
        p.empresaCNPJ = txt(q, "EMPRESA_CNPJ", i);
        p.banco = num(q, "BANCO", i);
        p.nomeBanco = txt(q, "NOME_BANCO", i);
        p.receber = num(q, "RECEBER", i);
        p.pedido = num(q, "PEDIDO", i);
        p.cliente = num(q, "CLIENTE", i);
        p.emissao = dat(q, "EMISSAO", i);
        p.documento = txt(q, "TITULO", i);
        p.anotacao = txt(q, "ANOTACAO", i);
        p.clienteNome = txt(q, "CLIENTE_NOME", i);
        p.clienteFantasia = txt(q, "CLIENTE_FANTASIA", i);
        p.clientePessoa = txt(q, "CLIENTE_PESSOA", i);
        p.clienteEmail = txt(q, "CLIENTE_EMAIL", i);
        p.clienteCNPJ = txt(q, "CLIENTE_CNPJ", i);
        p.clienteCPF = txt(q, "CLIENTE_CPF", i);
        p.clienteEndereco = txt(q, "CLIENTE_ENDERECO", i);
        p.clienteNumero = num(q, "CLIENTE_NUMERO", i);
        p.clienteBairro = txt(q, "CLIENTE_BAIRRO", i);
        p.clienteCEP = txt(q, "CLIENTE_CEP", i);
        p.clienteCelular = txt(q, "CLIENTE_CELULAR", i);
        p.clienteCidade = txt(q, "CLIENTE_CIDADE", i);
        p.clienteUF = txt(q, "CLIENTE_UF", i);
        p.fatura = num(q, "FATURA", i);
        p.parcela = num(q, "PARCELA", i);
        p.parcelas = QString::number(p.parcela) + QLatin1Char('/') + QString::number(num(q, "PARCELAS", i));
        p.valor = dec(q, "VALOR", i);
        p.valorRecebido = dec(q, "VALOR_RECEBIDO", i);
        p.vencimento = dat(q, "VENCIMENTO", i);
        p.descontoVencimento = dec(q, "VALOR_DESCONTO", i);
        p.juroMora = dec(q, "JURO_MORA", i);
        p.multa = dec(q, "MULTA", i);
        p.agencia = txt(q, "AGENCIA", i);
        p.agenciaDigito = txt(q, "AGENCIA_DIGITO", i);
        p.conta = txt(q, "CONTA", i);
        p.contaDigito = txt(q, "CONTA_DIGITO", i);
        p.cedente = txt(q, "CEDENTE", i);
        p.cedenteDigito = txt(q, "CEDENTE_DIGITO", i);
        p.convenio = txt(q, "CONVENIO", i);
        p.especie = txt(q, "ESPECIE", i);
        p.carteira = txt(q, "CARTEIRA", i);
        p.moeda = txt(q, "MOEDA", i);
        p.cooperado = num(q, "COOPERADO", i);
        for (const char *m : {"TEXTO_MSG_1", "TEXTO_MSG_2", "TEXTO_MSG_3", "TEXTO_MSG_4", "TEXTO_MSG_5"})
            p.mensagens << txt(q, m, i);
        r.push_back(std::move(p));
    }
    q.Close();
    return r;
}

} // namespace

BoletoArquivo LerBoletoArquivo(Connection &c, int empresa, int codigo)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT * FROM BOLETO WHERE EMPRESA = :EMPRESA AND CODIGO_COBRANCA = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.Open();
    BoletoArquivo b;
    if (q.IsEmpty())
        return b;
    b.existe = true;
    b.empresa = empresa;
    b.codigo = codigo;
    b.banco = num(q, "BANCO");
    b.descricao = txt(q, "DESCRICAO");
    b.agencia = txt(q, "AGENCIA");
    b.agenciaDigito = txt(q, "AGENCIA_DIGITO");
    b.conta = txt(q, "CONTA");
    b.contaDigito = txt(q, "CONTA_DIGITO");
    b.cedente = txt(q, "CEDENTE");
    b.cedenteDigito = txt(q, "CEDENTE_DIGITO");
    b.convenio = txt(q, "CONVENIO");
    b.carteira = txt(q, "CARTEIRA");
    b.especie = txt(q, "ESPECIE");
    b.moeda = txt(q, "MOEDA");
    b.remessa = num(q, "REMESSA");
    b.cooperado = num(q, "COOPERADO");
    for (const char *m : {"TEXTO_MSG_1", "TEXTO_MSG_2", "TEXTO_MSG_3", "TEXTO_MSG_4", "TEXTO_MSG_5"})
        b.mensagens << txt(q, m);
    return b;
}

std::vector<ParcelaRemessa> SelecionarParcelasRemessa(Connection &c, int empresa, int codigo, const QDate &inicio,
                                                      const QDate &fim)
{
    Query q(&c);
    q.setSQL(kSelecaoParcelas + kNaoEnviada +
             QStringLiteral("AND PA.CODIGO_COBRANCA = :CODIGO AND R.EMISSAO BETWEEN :INICIO AND "
                            ":FINAL ORDER BY R.RECEBER, PA.PARCELA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FINAL"), fim);
    return lerParcelas(q);
}

std::vector<ParcelaRemessa> SelecionarParcelasPedido(Connection &c, int empresa, int pedido)
{
    Query q(&c);
    q.setSQL(kSelecaoParcelas + kNaoEnviada + QStringLiteral("AND R.PEDIDO = :PEDIDO ORDER BY R.RECEBER, PA.PARCELA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PEDIDO"), pedido);
    return lerParcelas(q);
}

QStringList ParcelasForaDaRemessa(Connection &c, int empresa, int codigo, const QDate &inicio, const QDate &fim)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT PA.FATURA, PA.VALOR, PA.VALOR_RECEBIDO, RP.REMESSA FROM RECEBER_PARCELA PA JOIN RECEBER R ON "
        "R.RECEBER = PA.RECEBER LEFT JOIN REMESSA_PARCELA RP ON RP.EMPRESA = R.EMPRESA AND RP.CODIGO_COBRANCA = "
        "PA.CODIGO_COBRANCA AND RP.FATURA = PA.FATURA WHERE R.EMPRESA = :EMPRESA AND PA.CODIGO_COBRANCA = :CODIGO "
        "AND R.EMISSAO BETWEEN :INICIO AND :FINAL AND PA.VALOR > COALESCE(PA.VALOR_RECEBIDO, 0) AND "
        "COALESCE(PA.VALOR_RECEBIDO, 0) > 0 ORDER BY PA.FATURA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FINAL"), fim);
    q.Open();
    QStringList r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        const QString valores = QStringLiteral("recebido %1 de %2")
                                    .arg(dec(q, "VALOR_RECEBIDO", i).toString(2, QLatin1Char(',')),
                                         dec(q, "VALOR", i).toString(2, QLatin1Char(',')));
        const int remessa = num(q, "REMESSA", i);
        r << (remessa ? QStringLiteral("Fatura %1: enviada na remessa %2 e %3; altere o valor no banco.")
                            .arg(num(q, "FATURA", i))
                            .arg(remessa)
                            .arg(valores)
                      : QStringLiteral("Fatura %1: %2; o saldo não é enviado como novo título.")
                            .arg(num(q, "FATURA", i))
                            .arg(valores));
    }
    q.Close();
    return r;
}

QString PastaRemessa()
{
    const QString pasta = Deployment::current().mapDriveC(QStringLiteral("c:\\remessa\\"));
    QDir().mkpath(pasta);
    return pasta;
}

QString NomeArquivoSeguro(const QString &texto)
{
    QString r = RemoverAcentos(texto);
    for (QChar &ch : r)
        if (!((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
              (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('-') || ch == QLatin1Char('_')))
            ch = QLatin1Char('_');
    return r;
}

namespace
{

// the file a remittance is written to before the database knows it
QString nomeTemporario(const QString &caminho) { return caminho + QStringLiteral(".tmp"); }

// A run that stopped after writing its file and before taking the name:
// with its number recorded (it stopped after the commit) the file takes
// its name now; otherwise it is no remittance and goes.
void concluirInterrompidas(Connection &c, int empresa, int codigo, const QString &pasta,
                           const std::function<QString(int sequencia)> &nome, int sequencia)
{
    const QString deste = QDir(pasta).filePath(nome(sequencia));
    if (QFileInfo::exists(nomeTemporario(deste)))
        QFile::remove(nomeTemporario(deste));
    if (sequencia <= 1)
        return;
    const QString anterior = QDir(pasta).filePath(nome(sequencia - 1));
    if (!QFileInfo::exists(nomeTemporario(anterior)) || QFileInfo::exists(anterior))
        return;
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT COUNT(*) AS GRAVADAS FROM REMESSA_ARQUIVO WHERE EMPRESA = :EMPRESA AND "
                            "CODIGO_COBRANCA = :CODIGO AND REMESSA = :REMESSA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.setParam(QStringLiteral("REMESSA"), sequencia - 1);
    q.Open();
    if (num(q, "GRAVADAS") > 0)
        QFile::rename(nomeTemporario(anterior), anterior);
    else
        QFile::remove(nomeTemporario(anterior));
}

// the setup's row locked for the rest of the transaction (another
// workstation's remittance of it waited for) and the number of its next
// remittance, the files of a run that stopped finished first
int travarEConcluir(Connection &c, int empresa, int codigo, const QString &pasta,
                    const std::function<QString(int sequencia)> &nome)
{
    Query trava(&c);
    trava.setSQL(QStringLiteral("UPDATE BOLETO SET REMESSA = REMESSA WHERE EMPRESA = :EMPRESA AND "
                                "CODIGO_COBRANCA = :CODIGO"));
    trava.setParam(QStringLiteral("EMPRESA"), empresa);
    trava.setParam(QStringLiteral("CODIGO"), codigo);
    if (ExecutarAguardando(trava) == 0)
        throw ArquivoBancoRecusado(QStringLiteral("Cobrança %1 não cadastrada !").arg(codigo));
    const int sequencia = std::max(1, LerBoletoArquivo(c, empresa, codigo).remessa);
    // under the setup's lock no other workstation is writing its files
    concluirInterrompidas(c, empresa, codigo, pasta, nome, sequencia);
    return sequencia;
}

// the remittance and the instalments it sends, in the transaction that
// advances the number; an instalment another workstation sent meanwhile
// refuses the whole file
void registrarRemessa(Connection &c, int empresa, int codigo, int sequencia, const RemessaGravada &r,
                      const std::vector<ParcelaRemessa> &enviadas)
{
    Query ja(&c);
    ja.setSQL(QStringLiteral("SELECT REMESSA FROM REMESSA_PARCELA WHERE EMPRESA = :EMPRESA AND CODIGO_COBRANCA = "
                             ":CODIGO AND FATURA = :FATURA"));
    for (const ParcelaRemessa &p : enviadas) {
        ja.setParam(QStringLiteral("EMPRESA"), empresa);
        ja.setParam(QStringLiteral("CODIGO"), codigo);
        ja.setParam(QStringLiteral("FATURA"), p.fatura);
        ja.Open();
        if (!ja.IsEmpty())
            throw ArquivoBancoRecusado(
                QStringLiteral("A fatura %1 já foi enviada ao banco na remessa %2: nada foi gravado.")
                    .arg(p.fatura)
                    .arg(num(ja, "REMESSA")));
        ja.Close();
    }
    Query arquivo(&c);
    arquivo.setSQL(QStringLiteral(
        "INSERT INTO REMESSA_ARQUIVO (EMPRESA, CODIGO_COBRANCA, REMESSA, ARQUIVO, LINHAS, LCT_USUARIO, "
        "LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (:EMPRESA, :CODIGO, :REMESSA, :ARQUIVO, :LINHAS, :USUARIO, "
        ":TERMINAL, CURRENT_DATE, CURRENT_TIME)"));
    arquivo.setParam(QStringLiteral("EMPRESA"), empresa);
    arquivo.setParam(QStringLiteral("CODIGO"), codigo);
    arquivo.setParam(QStringLiteral("REMESSA"), sequencia);
    arquivo.setParam(QStringLiteral("ARQUIVO"), QFileInfo(r.caminho).fileName().left(255));
    arquivo.setParam(QStringLiteral("LINHAS"), r.linhas);
    arquivo.setParam(QStringLiteral("USUARIO"), UsuarioAtual.left(30));
    arquivo.setParam(QStringLiteral("TERMINAL"), NomeTerminal.left(60));
    arquivo.ExecSQL();
    Query parcela(&c);
    parcela.setSQL(QStringLiteral("INSERT INTO REMESSA_PARCELA (EMPRESA, CODIGO_COBRANCA, FATURA, REMESSA, VALOR) "
                                  "VALUES (:EMPRESA, :CODIGO, :FATURA, :REMESSA, :VALOR)"));
    for (const ParcelaRemessa &p : enviadas) {
        parcela.setParam(QStringLiteral("EMPRESA"), empresa);
        parcela.setParam(QStringLiteral("CODIGO"), codigo);
        parcela.setParam(QStringLiteral("FATURA"), p.fatura);
        parcela.setParam(QStringLiteral("REMESSA"), sequencia);
        parcela.setParam(QStringLiteral("VALOR"), QVariant::fromValue(p.valor.round(2)));
        parcela.ExecSQL();
    }
}

} // namespace

RemessaGravada GravarRemessa(Connection &c, int empresa, int codigo, const QString &pasta,
                             const std::function<QString(int sequencia)> &nome, int comprimento,
                             const std::function<void(RegistroFixo::ArquivoSaida &, int sequencia)> &escrever,
                             const std::vector<ParcelaRemessa> &enviadas, int sequenciaSemCadastro,
                             const std::function<void()> &antesDaConfirmacao)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        int sequencia = sequenciaSemCadastro;
        if (codigo)
            sequencia = travarEConcluir(c, empresa, codigo, pasta, nome);
        RemessaGravada r;
        r.sequencia = sequencia;
        r.caminho = QDir(pasta).filePath(nome(sequencia));
        if (QFileInfo::exists(r.caminho))
            throw ArquivoBancoRecusado(
                QStringLiteral("O arquivo %1 já existe e não será substituído.\nConfira o número da remessa no "
                               "cadastro de boletos.")
                    .arg(QDir::toNativeSeparators(r.caminho)));
        // the whole file under a temporary name first; it takes its own
        // name only once the database has recorded it
        const QString temporario = nomeTemporario(r.caminho);
        {
            RegistroFixo::ArquivoSaida arquivo(temporario, comprimento);
            escrever(arquivo, sequencia);
            r.linhas = arquivo.linhas();
            arquivo.fechar();
        }
        try {
            if (codigo) {
                Query avanca(&c);
                avanca.setSQL(QStringLiteral("UPDATE BOLETO SET REMESSA = :PROXIMA WHERE EMPRESA = :EMPRESA AND "
                                             "CODIGO_COBRANCA = :CODIGO"));
                avanca.setParam(QStringLiteral("PROXIMA"), sequencia + 1);
                avanca.setParam(QStringLiteral("EMPRESA"), empresa);
                avanca.setParam(QStringLiteral("CODIGO"), codigo);
                avanca.ExecSQL();
                registrarRemessa(c, empresa, codigo, sequencia, r, enviadas);
            }
            if (antesDaConfirmacao)
                antesDaConfirmacao();
            ts.commit();
        } catch (...) {
            QFile::remove(temporario); // nothing recorded: the file is no remittance
            throw;
        }
        if (!QFile::rename(temporario, r.caminho))
            throw ArquivoBancoRecusado(
                QStringLiteral("A remessa %1 foi registrada, mas o arquivo %2 não pôde tomar o seu nome: ele o "
                               "tomará na próxima remessa desta cobrança.")
                    .arg(sequencia)
                    .arg(QDir::toNativeSeparators(temporario)));
        return r;
    });
}

void ConcluirRemessaInterrompida(Connection &c, int empresa, int codigo, const QString &pasta,
                                 const std::function<QString(int sequencia)> &nome)
{
    RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        travarEConcluir(c, empresa, codigo, pasta, nome);
        ts.commit();
    });
}
