#include "fiscal_printer.h"

#include "taxbooks/sintegra/sintegra_records.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

using RegistroFixo::Campo;
using RegistroFixo::Linha;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace ImpressoraFiscalRegistros {

const Registro &Registro60D()
{
    static const Registro r("60D", Sintegra::kComprimento,
                            {Campo{"TIPO", 1, 2, Tipo::Alfa, 0, "60"},
                             Campo{"SUBTIPO", 3, 1, Tipo::Alfa, 0, "D"},
                             Campo{"DATA", 4, 8, Tipo::DataAMD},
                             Campo{"SERIE_ECF", 12, 20, Tipo::Alfa, 0, nullptr, true},
                             Campo{"PRODUTO", 32, 14},
                             Campo{"QUANTIDADE", 46, 13, Tipo::Valor, 3},
                             Campo{"VALOR", 59, 16, Tipo::Valor, 2},
                             Campo{"BASE_ICMS", 75, 16, Tipo::Valor, 2},
                             Campo{"SITUACAO", 91, 4},
                             Campo{"ICMS", 95, 13, Tipo::Valor, 2},
                             Campo{"BRANCOS", 108, 19, Tipo::Alfa, 0, ""}});
    return r;
}

} // namespace ImpressoraFiscalRegistros

namespace {

using ImpressoraFiscalRegistros::Registro60D;

enum class TipoLinha { Outro, R60M, R60A, R60D, R75 };

TipoLinha tipo(const QString &l)
{
    if (l.startsWith(QLatin1String("75")))
        return TipoLinha::R75;
    if (l.size() < 3 || !l.startsWith(QLatin1String("60")))
        return TipoLinha::Outro;
    switch (l.at(2).unicode()) {
    case 'M':
        return TipoLinha::R60M;
    case 'A':
        return TipoLinha::R60A;
    case 'D':
        return TipoLinha::R60D;
    default:
        return TipoLinha::Outro;
    }
}

int inteiro(const Linha &l, const char *campo)
{
    const long long v = l.numero(campo);
    if (v > 2147483647LL)
        throw RegistroFixo::CampoInvalido(QStringLiteral("o campo %1 não cabe num número inteiro").arg(QLatin1String(campo)));
    return int(v);
}

QDate dataObrigatoria(const Linha &l, const char *campo)
{
    const QDate d = l.data(campo);
    if (!d.isValid())
        throw RegistroFixo::CampoInvalido(QStringLiteral("o campo %1 não tem data").arg(QLatin1String(campo)));
    return d;
}

QString situacao4(const QString &s) { return s.left(4).leftJustified(4, QLatin1Char(' ')); }

} // namespace

MovimentoInvalido::MovimentoInvalido(const QString &motivo) : std::runtime_error(motivo.toStdString()), motivo_(motivo) {}

const Reducao60M *MovimentoECF::reducaoDoDia(const QDate &dia) const
{
    for (const Reducao60M &r : reducoes)
        if (r.data == dia)
            return &r;
    return nullptr;
}

std::vector<const Totalizador60A *> MovimentoECF::totalizadoresDoDia(const Reducao60M &r) const
{
    const auto proximo60D = std::upper_bound(linhas60D.begin(), linhas60D.end(), r.linha);
    const int fim = proximo60D == linhas60D.end() ? std::numeric_limits<int>::max() : *proximo60D;
    std::vector<const Totalizador60A *> v;
    for (const Totalizador60A &t : totalizadores)
        if (t.data == r.data && t.linha > r.linha && t.linha < fim)
            v.push_back(&t);
    return v;
}

std::vector<const Produto60D *> MovimentoECF::produtosDoDia(const QDate &dia) const
{
    std::vector<const Produto60D *> v;
    for (const Produto60D &p : produtos)
        if (p.data == dia)
            v.push_back(&p);
    return v;
}

MovimentoECF LerMovimentoECF(const QStringList &linhas)
{
    MovimentoECF m;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &texto = linhas.at(i);
        const int n = i + 1;
        const TipoLinha t = tipo(texto);
        if (t == TipoLinha::Outro)
            continue;
        try {
            switch (t) {
            case TipoLinha::R60M: {
                const Linha l = Sintegra::Registro60M().ler(texto);
                Reducao60M r;
                r.linha = n;
                r.data = dataObrigatoria(l, "DATA");
                r.serie = l.texto("SERIE_ECF");
                r.cooInicial = inteiro(l, "COO_INICIAL");
                r.cooFinal = inteiro(l, "COO_FINAL");
                r.crz = inteiro(l, "REDUCAO_Z");
                r.cro = inteiro(l, "REINICIO");
                r.vendaBruta = l.valor("VENDA_BRUTA");
                r.grandeTotal = l.valor("GRANDE_TOTAL");
                m.reducoes.push_back(std::move(r));
                break;
            }
            case TipoLinha::R60A: {
                const Linha l = Sintegra::Registro60A().ler(texto);
                Totalizador60A a;
                a.linha = n;
                a.data = dataObrigatoria(l, "DATA");
                a.serie = l.texto("SERIE_ECF");
                a.situacao = l.bruto("SITUACAO");
                a.valor = l.valor("VALOR");
                m.totalizadores.push_back(std::move(a));
                break;
            }
            case TipoLinha::R60D: {
                const Linha l = Registro60D().ler(texto);
                Produto60D p;
                p.linha = n;
                p.data = dataObrigatoria(l, "DATA");
                p.serie = l.texto("SERIE_ECF");
                p.codigo = l.texto("PRODUTO");
                p.quantidade = l.valor("QUANTIDADE");
                p.valor = l.valor("VALOR");
                p.baseIcms = l.valor("BASE_ICMS");
                p.situacao = l.bruto("SITUACAO");
                p.icms = l.valor("ICMS");
                m.produtos.push_back(std::move(p));
                m.linhas60D.push_back(n);
                break;
            }
            case TipoLinha::R75: {
                const Linha l = Sintegra::Registro75().ler(texto);
                Produto75 p;
                p.linha = n;
                p.inicio = l.data("INICIO");
                p.fim = l.data("FIM");
                p.codigo = l.texto("PRODUTO");
                p.ncm = l.texto("NCM");
                p.descricao = l.texto("DESCRICAO");
                p.unidade = l.texto("UNIDADE");
                m.cadastro.push_back(std::move(p));
                break;
            }
            case TipoLinha::Outro:
                break;
            }
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw MovimentoInvalido(QStringLiteral("Arquivo inválido na linha %1: %2").arg(n).arg(e.motivo()));
        }
    }
    return m;
}

QStringList EscreverMovimentoECF(const MovimentoECF &m)
{
    QStringList linhas;
    for (const Reducao60M &r : m.reducoes) {
        Linha l = Sintegra::Registro60M().nova();
        l.set("DATA", r.data)
            .set("SERIE_ECF", r.serie)
            .set("COO_INICIAL", (long long)r.cooInicial)
            .set("COO_FINAL", (long long)r.cooFinal)
            .set("REDUCAO_Z", (long long)r.crz)
            .set("REINICIO", (long long)r.cro)
            .set("VENDA_BRUTA", r.vendaBruta)
            .set("GRANDE_TOTAL", r.grandeTotal);
        linhas << Sintegra::Registro60M().escrever(l);
        for (const Totalizador60A &a : m.totalizadores) {
            if (a.data != r.data)
                continue;
            Linha t = Sintegra::Registro60A().nova();
            t.set("DATA", a.data).set("SERIE_ECF", a.serie).setComoEsta("SITUACAO", situacao4(a.situacao));
            t.set("VALOR", a.valor);
            linhas << Sintegra::Registro60A().escrever(t);
        }
    }
    for (const Produto60D &p : m.produtos) {
        Linha l = Registro60D().nova();
        l.set("DATA", p.data)
            .set("SERIE_ECF", p.serie)
            .set("PRODUTO", p.codigo)
            .set("QUANTIDADE", p.quantidade)
            .set("VALOR", p.valor)
            .set("BASE_ICMS", p.baseIcms)
            .setComoEsta("SITUACAO", situacao4(p.situacao))
            .set("ICMS", p.icms);
        linhas << Registro60D().escrever(l);
    }
    for (const Produto75 &p : m.cadastro) {
        Linha l = Sintegra::Registro75().nova();
        l.set("INICIO", p.inicio)
            .set("FIM", p.fim)
            .set("PRODUTO", p.codigo)
            .set("NCM", p.ncm.isEmpty() ? QStringLiteral("00000000") : p.ncm)
            .set("DESCRICAO", p.descricao)
            .set("UNIDADE", p.unidade.isEmpty() ? QStringLiteral("UN") : p.unidade);
        linhas << Sintegra::Registro75().escrever(l);
    }
    return linhas;
}

QString NomeArquivoMovimentoECF(int ano, int mes)
{
    return QStringLiteral("sintegra%1%2.txt").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

QString CaminhoArquivoMovimentoECF(int ano, int mes)
{
    return Deployment::current().mapDriveC(QStringLiteral("c:\\") + NomeArquivoMovimentoECF(ano, mes));
}

IdentidadeECF IdentidadeDoCadastro(Connection &c, int empresa, int ecf)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT ECF, DESCRICAO, ECF_MOD, ECF_FAB, NUM_SERIE, ECF_PORTA, ECF_MODELO, ECF_CX "
                            "FROM ECF WHERE EMPRESA = :EMPRESA AND ECF = :ECF"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("ECF"), ecf);
    q.Open();
    IdentidadeECF id;
    id.empresa = empresa;
    if (q.IsEmpty())
        return id;
    const auto t = [&](const char *n) { return dbvalue::toString(q.value(QString::fromLatin1(n))).trimmed(); };
    id.ecf = int(dbvalue::toInt(q.value(QStringLiteral("ECF"))));
    id.descricao = t("DESCRICAO");
    id.modelo = t("ECF_MOD");
    id.fabricacao = t("ECF_FAB");
    id.numeroSerie = t("NUM_SERIE");
    id.porta = t("ECF_PORTA");
    id.comunicacao = t("ECF_MODELO");
    id.caixa = int(dbvalue::toInt(q.value(QStringLiteral("ECF_CX"))));
    return id;
}

// ---- the printers

ImpressoraFiscalArquivo::ImpressoraFiscalArquivo(IdentidadeECF identidade, QString arquivo)
    : identidade_(std::move(identidade)), arquivo_(std::move(arquivo))
{
}

MovimentoECF ImpressoraFiscalArquivo::movimento() const
{
    if (arquivo_.trimmed().isEmpty() || !QFileInfo(arquivo_).isFile())
        throw MovimentoInvalido(QStringLiteral("Arquivo informado, não existe !!!"));
    QStringList linhas;
    try {
        linhas = RegistroFixo::LerLinhasArquivo(arquivo_);
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        throw MovimentoInvalido(e.motivo());
    }
    return LerMovimentoECF(linhas);
}

ImpressoraFiscalFalsa::ImpressoraFiscalFalsa(IdentidadeECF identidade) : identidade_(std::move(identidade)) {}

QString ImpressoraFiscalFalsa::serie() const
{
    return identidade_.fabricacao.isEmpty() ? QStringLiteral("BE0912") : identidade_.fabricacao;
}

ImpressoraFiscalFalsa &ImpressoraFiscalFalsa::reducao(const QDate &dia, int crz, int cooInicial, int cooFinal,
                                                      const Decimal &vendaBruta, const Decimal &grandeTotal, int cro)
{
    Reducao60M r;
    r.data = dia;
    r.serie = serie();
    r.crz = crz;
    r.cro = cro;
    r.cooInicial = cooInicial;
    r.cooFinal = cooFinal;
    r.vendaBruta = vendaBruta;
    r.grandeTotal = grandeTotal;
    m_.reducoes.push_back(r);
    if (!inicio_.isValid() || dia < inicio_)
        inicio_ = dia;
    if (!fim_.isValid() || dia > fim_)
        fim_ = dia;
    return *this;
}

ImpressoraFiscalFalsa &ImpressoraFiscalFalsa::totalizador(const QDate &dia, const QString &situacao,
                                                          const Decimal &valor)
{
    m_.totalizadores.push_back({0, dia, serie(), situacao4(situacao), valor});
    return *this;
}

ImpressoraFiscalFalsa &ImpressoraFiscalFalsa::produto(const QDate &dia, const QString &codigo,
                                                      const Decimal &quantidade, const Decimal &valor,
                                                      const QString &situacao)
{
    Produto60D p;
    p.data = dia;
    p.serie = serie();
    p.codigo = codigo;
    p.quantidade = quantidade;
    p.valor = valor;
    p.situacao = situacao4(situacao);
    m_.produtos.push_back(p);
    return *this;
}

ImpressoraFiscalFalsa &ImpressoraFiscalFalsa::cadastro(const QString &codigo, const QString &descricao,
                                                       const QString &ncm)
{
    Produto75 p;
    p.inicio = inicio_.isValid() ? QDate(inicio_.year(), inicio_.month(), 1) : QDate();
    p.fim = p.inicio.isValid() ? p.inicio.addMonths(1).addDays(-1) : QDate();
    p.codigo = codigo;
    p.ncm = ncm;
    p.descricao = descricao;
    m_.cadastro.push_back(p);
    return *this;
}

void ImpressoraFiscalFalsa::gravar(const QString &caminho) const
{
    RegistroFixo::ArquivoSaida arquivo(caminho, Sintegra::kComprimento);
    for (const QString &l : linhas())
        arquivo.gravar(l);
    arquivo.fechar();
}

QString AliquotaECF(Connection &c, int empresa, int ecf, const QString &codigo, QString &aviso)
{
    aviso.clear();
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT MEMORIA_ECF FROM ECF_ALIQUOTA WHERE EMPRESA = :EMPRESA AND ECF = :ECF AND "
                            "ALIQUOTA = :ALIQUOTA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("ECF"), ecf);
    q.setParam(QStringLiteral("ALIQUOTA"), codigo);
    q.Open();
    if (q.IsEmpty()) {
        aviso = QStringLiteral("Aliquota não programada !!!\r\rCódigo :") + codigo;
        return {};
    }
    const QString memoria = dbvalue::toString(q.value(QStringLiteral("MEMORIA_ECF"))).trimmed();
    if (memoria.isEmpty())
        aviso = QStringLiteral("Aliquota interna não informada !!!\r\rCorrija o cadastro do código :") + codigo;
    return memoria;
}
